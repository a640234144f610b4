/*
 * Turns the place, heading, declination and client size into the compass's eight figures without
 * touching a device context, so DrawCompass only replays them. CompassGeometryFor scales every
 * size from the client width, QiblaBearing gives the bearing in whole degrees, and QiblaArrowAngle
 * turns that by the declination and heading. CompassFigures puts the two together in drawing
 * order, so a later figure paints over an earlier one.
 */
#include "pages/prayer/CompassDrawing.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr double kKaabaLongitude = 39.83;
constexpr double kKaabaLatitudeTangent = 0.3925;
// The meridian half a turn from kKaabaLongitude, 39.83 − 180.
constexpr double kOppositeMeridian = -140.17;
constexpr double kHalfTurn = 180.0;

// COLORREF keeps red in the low byte and blue in the third, so 0xFF0000 is blue and 0x0000FF red.
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kPurple = 0x370064;
constexpr COLORREF kWhite = 0xFFFFFF;

// Indices into the page's brushes; they stay valid only while they match the order of
// kBrushColours in MyDlg2.cpp.
constexpr int kBlackBrush = 0;
constexpr int kBlueBrush = 1;
constexpr int kRedBrush = 3;
constexpr int kWhiteBrush = 5;
constexpr int kGreyBrush = 7;

// Truncates toward zero. NaN fails every comparison, so it enters the first branch and gives 0.
int Trunc(double v) {
    // Values far outside the screen (a broken input) are held within int rather than overflow.
    if (!(v > std::numeric_limits<int>::min())) {
        return std::isnan(v) ? 0 : std::numeric_limits<int>::min();
    }
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(v);
}

// A triangle whose tip lies at angle and distance d from the centre, its base w to either side.
std::vector<POINT> Triangle(const CompassGeometry& g, double angle, double w, double d) {
    const double left = angle + kCompassPi / 2;
    const double right = angle - kCompassPi / 2;
    return {
        POINT{g.cx + Trunc(w * std::sin(left)), g.cy - Trunc(w * std::cos(left))},
        POINT{Trunc(g.cx + d * std::sin(angle)), Trunc(g.cy - d * std::cos(angle))},
        POINT{Trunc(g.cx + w * std::sin(right)), Trunc(g.cy - w * std::cos(right))},
    };
}

}  // namespace

// For a client width of 240: unit 133, cx 166, cy the label's top plus 288, inner radius 30, outer
// 43, pointer 26, and small unit 133 / 40 = 3 by integer division.
CompassGeometry CompassGeometryFor(int clientWidth, int dateLabelTop) {
    CompassGeometry g;
    g.unit = Trunc(clientWidth / 1.8);
    g.cx = Trunc(g.unit / 0.8);
    g.cy = dateLabelTop + Trunc(clientWidth * 1.2);
    g.innerRadius = Trunc(g.unit / 4.3);
    g.outerRadius = Trunc(g.innerRadius * 1.45);
    g.pointerLength = Trunc(g.unit / 5.0);
    g.smallUnit = g.unit / 40;
    return g;
}

// The numerator and denominator of the bearing's tangent, from the longitude difference and the
// latitude. Both zero marks the Kaaba itself; a zero denominator gives a quarter turn with the
// numerator's sign. atan alone gives only −90 to 90 degrees, so a half turn is added on the sides
// of the meridians selected by the longitude tests.
std::optional<int> QiblaBearing(double latitude, double longitude) {
    const double dl = (kKaabaLongitude - longitude) * kCompassPi / kHalfTurn;
    const double phi = latitude * kCompassPi / kHalfTurn;
    const double north = std::sin(dl);
    const double across = std::cos(dl) * std::sin(phi) - kKaabaLatitudeTangent * std::cos(phi);
    if (north == 0.0 && across == 0.0) {
        return std::nullopt;
    }
    if (north == 0.0 && across > 0.0) {
        return 180;  // on the Kaaba's own meridian north of it: due south
    }
    double q = across == 0.0 ? std::copysign(kCompassPi / 2, north) : std::atan(north / across);
    // A non-finite angle, as from a NaN input, is taken as 0.
    if (!std::isfinite(q)) {
        q = 0.0;
    }
    if ((q < 0 && longitude >= kKaabaLongitude) || (q < 0 && longitude <= kOppositeMeridian) ||
        (q > 0 && longitude > kOppositeMeridian && longitude < kKaabaLongitude)) {
        q += kCompassPi;
    }
    // q runs anticlockwise from north; the bearing is its whole degrees taken clockwise.
    const int a = Trunc(q * kHalfTurn / kCompassPi);
    // The double modulo keeps the result in 0 to 359 for any sign: a = 270 gives 90, and a = −45
    // gives 405 % 360 = 45.
    return ((360 - a) % 360 + 360) % 360;
}

double QiblaArrowAngle(const CompassInput& in) {
    if (in.upright || in.latitude == 0.0) {
        return 0.0;
    }
    // The screen's up faces the direction of travel, so the whole picture turns back by the
    // heading; towards magnetic north the bearing is counted from a north turned east by decl.
    const std::optional<int> bearing = QiblaBearing(in.latitude, in.longitude);
    if (!bearing) {
        return 0.0;  // at the Kaaba itself the arrow stands upright
    }
    // fmod keeps the dividend's sign, so a negative result is moved up a turn: bearing 10, no
    // declination and heading 90 give −80, hence 280 degrees.
    const double degrees = std::fmod(*bearing - in.declination - in.heading, 360.0);
    return (degrees < 0 ? degrees + 360.0 : degrees) * kCompassPi / kHalfTurn;
}

// Figures in drawing order: the blue outer disc, the purple stem and arrowhead, the large white
// Qibla triangle, the grey inner disc over its base, the red Qibla pointer, the blue heading
// pointer and the black centre dot.
std::vector<CompassFigure> CompassFigures(const CompassInput& in) {
    const CompassGeometry g = CompassGeometryFor(in.clientWidth, in.dateLabelTop);
    const double theta = QiblaArrowAngle(in);
    const int rot = 360 - in.heading;
    const int R = g.innerRadius;
    const int e = g.outerRadius;
    const int u = g.smallUnit;
    const double r5 = g.pointerLength;
    // For heading 0, rot is 360 and the angle is 540 % 360 = 180 degrees, so the heading pointer
    // points down the screen.
    const double headingAngle = ((rot + 180) % 360) * kCompassPi / kHalfTurn;

    using Kind = CompassFigure::Kind;
    std::vector<CompassFigure> figures;
    figures.push_back({Kind::Ellipse,
                       2,
                       kBlue,
                       kBlueBrush,
                       {POINT{g.cx - e, g.cy - e}, POINT{g.cx + e, g.cy + e}}});
    figures.push_back(
        {Kind::Lines, 4, kPurple, -1, {POINT{g.cx, g.cy - R}, POINT{g.cx, g.cy - 2 * R}}});
    // The arrowhead strokes run from the stem's top at cy − 2R to points at cy − 1.7R, their x
    // scaled from cx by 1.05 and 1/1.05 rather than offset by a fixed width.
    figures.push_back(
        {Kind::Lines,
         3,
         kPurple,
         -1,
         {POINT{g.cx, g.cy - 2 * R}, POINT{Trunc(g.cx * 1.05), Trunc(g.cy - R * 1.7)},
          POINT{g.cx, g.cy - 2 * R}, POINT{Trunc(g.cx / 1.05), g.cy - Trunc(R * 1.7)}}});
    // Its tip lies 1.6 pointer lengths out, 41 pixels for a width of 240, past the inner radius of
    // 30, so that much still shows after the grey disc is drawn over it.
    figures.push_back(
        {Kind::Triangle, 1, kWhite, kWhiteBrush, Triangle(g, theta, 6 * u, 1.6 * r5)});
    figures.push_back({Kind::Ellipse,
                       2,
                       kRed,
                       kGreyBrush,
                       {POINT{g.cx - R, g.cy - R}, POINT{g.cx + R, g.cy + R}}});
    figures.push_back({Kind::Triangle, 1, kRed, kRedBrush, Triangle(g, theta, 2 * u, r5)});
    figures.push_back({Kind::Triangle, 1, kBlue, kBlueBrush, Triangle(g, headingAngle, 2 * u, r5)});
    figures.push_back({Kind::Ellipse,
                       1,
                       kRed,
                       kBlackBrush,
                       {POINT{g.cx - u, g.cy - u}, POINT{g.cx + u, g.cy + u}}});
    return figures;
}
