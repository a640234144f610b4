// The compass of the prayer-time page as a list of figures: what DrawCompass draws, kept apart
// from the drawing so that its angles and geometry can be checked figure by figure.
#pragma once

#include <vector>

#include "platform/base/Geometry.h"
#include "platform/gdi/GdiTypes.h"

// The program's own value of pi, used for every conversion between degrees and radians here.
inline constexpr double kCompassPi = 3.141592654;

struct CompassInput {
    double latitude = 0.0;     // the place, degrees
    double longitude = 0.0;    // exactly 0.0: no place
    int heading = 0;           // whole degrees
    double declination = 0.0;  // degrees east, 0 towards true north
    bool gpsSource = false;    // the radio "GPS" is checked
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

// The Qibla arrow's angle in radians, clockwise from up, for the input (the upright flag
// included). At the Kaaba itself, where the bearing has no direction, the arrow stands upright.
double QiblaArrowAngle(const CompassInput& input);

// The eight figures, in drawing order.
std::vector<CompassFigure> CompassFigures(const CompassInput& input);
