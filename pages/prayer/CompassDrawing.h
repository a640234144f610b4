// The compass of the prayer-time page as a list of figures: what DrawCompass draws, kept apart
// from the drawing so that its angles and geometry can be checked figure by figure.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/gdi/GdiTypes.h"

// The program's own value of pi, used for every conversion between degrees and radians here.
inline constexpr double kCompassPi = 3.141592654;

struct CompassInput {
    double latitude = 0.0;  // the place, degrees; exactly 0.0: no place
    double longitude = 0.0;
    int heading = 0;           // the direction of travel, whole degrees clockwise from north
    double declination = 0.0;  // degrees east, 0 towards true north
    bool upright = false;      // the one-shot flag: the arrow at angle 0 this time
    int clientWidth = 0;
    int dateLabelTop = 0;  // top of the date label's window rectangle
};

struct CompassFigure {
    enum class Kind { Ellipse, Lines, Triangle };
    Kind kind = Kind::Ellipse;
    int penWidth = 1;
    COLORREF penColor = 0;
    int brush = -1;  // index into the page's brushes; -1 keeps the selected brush
    // Ellipse: the box's corners; Lines: pairs of end points; Triangle: the three vertices.
    std::vector<POINT> points;
};

struct CompassGeometry {
    int unit = 0, cx = 0, cy = 0, innerRadius = 0, outerRadius = 0, pointerLength = 0,
        smallUnit = 0;
};

CompassGeometry CompassGeometryFor(int clientWidth, int dateLabelTop);

// The Qibla's bearing from the place in whole degrees clockwise from true north, 0 to 359;
// none at the Kaaba itself.
std::optional<int> QiblaBearing(double latitude, double longitude);

// The Qibla arrow's angle in radians, clockwise from up, 0 to 2 pi: the bearing from the chosen
// north, turned back by the heading, since the device's top faces the direction of travel.
// Upright with no place, at the Kaaba itself, and when the one-shot flag is set.
double QiblaArrowAngle(const CompassInput& input);

// The eight figures, in drawing order.
std::vector<CompassFigure> CompassFigures(const CompassInput& input);
