// The compass's arrow angles and geometry, figure by figure, as DrawCompass draws them.
#include "pages/prayer/CompassDrawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/MagFieldRecords.h"
#include "pages/prayer/MyDlg2.h"

namespace {

double Degrees(double radians) {
    return radians * 180.0 / kCompassPi;
}

// Clockwise from up, 0 to 360.
double Clockwise(double radians) {
    double d = std::fmod(Degrees(radians), 360.0);
    return d < 0 ? d + 360.0 : d;
}

CompassInput At(double latitude, double longitude, int heading = 0, bool gps = false) {
    CompassInput in;
    in.latitude = latitude;
    in.longitude = longitude;
    in.heading = heading;
    in.gpsSource = gps;
    in.clientWidth = 240;
    in.dateLabelTop = 34;
    return in;
}

TEST(CompassDrawingTest, ArrowAnglesOfTheWorkedPlaces) {
    struct Case {
        double latitude, longitude;
        int heading;
        bool gps;
        double theta;  // degrees, as the drawing turns the arrow
    };
    const Case cases[] = {
        {35.683333, 51.4, 0, false, -141},  // Tehran, list: 219 clockwise from up
        {35.683333, 51.4, 0, true, 231},    // the same from GPS, heading 0
        {35.683333, 51.4, 90, true, 141},   // heading 90: b = 51
        {51.5, -0.1, 0, false, -240},       // London: a = 240
        {40.7, -74.0, 0, false, -302},      // New York: a = -58, b = 302
        {35.7, -130.0, 0, false, -349},     // a = -11, b = 349
        {40.7, -74.0, 359, false, 57},      // rot 1: b = -57, the remainder keeps its sign
        {50.0, 39.83, 0, false, 0},         // on the Kaaba's meridian, north of it: q = 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << " " << c.longitude << " " << c.heading);
        EXPECT_NEAR(Degrees(QiblaArrowAngle(At(c.latitude, c.longitude, c.heading, c.gps))),
                    c.theta, 1e-6);
    }
    EXPECT_NEAR(Clockwise(QiblaArrowAngle(At(35.683333, 51.4))), 219, 1e-6);
    EXPECT_NEAR(Clockwise(QiblaArrowAngle(At(51.5, -0.1))), 120, 1e-6);
    EXPECT_NEAR(Clockwise(QiblaArrowAngle(At(40.7, -74.0))), 58, 1e-6);
    EXPECT_NEAR(Clockwise(QiblaArrowAngle(At(35.7, -130.0))), 11, 1e-6);
}

TEST(CompassDrawingTest, MagneticNorthTurnsByTheDeclinationOfTheDay) {
    const double decl = MyDlg2::GetDeclination(35.683333, 51.4, 2010, 7, 2);
    EXPECT_NEAR(decl, 4.27, 0.01);
    CompassInput in = At(35.683333, 51.4);
    in.declination = decl;
    EXPECT_NEAR(Degrees(QiblaArrowAngle(in)), -136.73, 0.01);
    EXPECT_NEAR(Clockwise(QiblaArrowAngle(in)), 223.27, 0.01);
}

TEST(CompassDrawingTest, NoPlaceTheUprightFlagAndTheKaabaItself) {
    // No place: 0 before the last turn, so up in list mode and to the right from GPS.
    EXPECT_EQ(QiblaArrowAngle(At(0.0, 0.0)), 0.0);
    EXPECT_NEAR(Degrees(QiblaArrowAngle(At(0.0, 0.0, 0, true))), 90, 1e-9);
    CompassInput upright = At(0.0, 0.0, 0, true);
    upright.upright = true;
    EXPECT_EQ(QiblaArrowAngle(upright), 0.0);
    // At the Kaaba the bearing is 0/0: the arrow stands upright in either mode, a number.
    const double kaaba = std::atan(0.3925) * 180.0 / kCompassPi;
    for (bool gps : {false, true}) {
        CompassInput in = At(kaaba, 39.83, 0, gps);
        const double theta = QiblaArrowAngle(in);
        EXPECT_TRUE(std::isfinite(theta));
        EXPECT_EQ(theta, 0.0) << gps;
        for (const CompassFigure& f : CompassFigures(in)) {
            for (const POINT& p : f.points) {
                EXPECT_GT(p.x, 100);
                EXPECT_LT(p.x, 240);
            }
        }
    }
}

TEST(CompassDrawingTest, GeometryAndFiguresForAWidthOf240) {
    const CompassGeometry g = CompassGeometryFor(240, 34);
    EXPECT_EQ(g.unit, 133);
    EXPECT_EQ(g.cx, 166);
    EXPECT_EQ(g.cy, 34 + 288);
    EXPECT_EQ(g.innerRadius, 30);
    EXPECT_EQ(g.outerRadius, 43);
    EXPECT_EQ(g.pointerLength, 26);
    EXPECT_EQ(g.smallUnit, 3);

    const int T = 34;
    const auto figures = CompassFigures(At(35.683333, 51.4));
    ASSERT_EQ(figures.size(), 8u);
    using Kind = CompassFigure::Kind;
    const Kind kinds[] = {Kind::Ellipse, Kind::Lines,    Kind::Lines,    Kind::Triangle,
                          Kind::Ellipse, Kind::Triangle, Kind::Triangle, Kind::Ellipse};
    const int pens[] = {2, 4, 3, 1, 2, 1, 1, 1};
    const COLORREF colours[] = {0xFF0000, 0x370064, 0x370064, 0xFFFFFF,
                                0x0000FF, 0x0000FF, 0xFF0000, 0x0000FF};
    const int brushes[] = {1, -1, -1, 5, 7, 3, 1, 0};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(figures[i].kind, kinds[i]);
        EXPECT_EQ(figures[i].penWidth, pens[i]);
        EXPECT_EQ(figures[i].penColor, colours[i]);
        EXPECT_EQ(figures[i].brush, brushes[i]);
    }
    auto pt = [](const CompassFigure& f, int i) { return CPoint(f.points[i].x, f.points[i].y); };
    EXPECT_EQ(pt(figures[0], 0), CPoint(123, T + 245));
    EXPECT_EQ(pt(figures[0], 1), CPoint(209, T + 331));
    EXPECT_EQ(pt(figures[1], 0), CPoint(166, T + 258));
    EXPECT_EQ(pt(figures[1], 1), CPoint(166, T + 228));
    EXPECT_EQ(pt(figures[7], 0), CPoint(163, T + 285));
    EXPECT_EQ(pt(figures[7], 1), CPoint(169, T + 291));
    // The long arrow's tip: 1.6 x 26 from the centre at -141 degrees (219 clockwise from up).
    const double theta = -141 * kCompassPi / 180;
    EXPECT_EQ(pt(figures[3], 1), CPoint(static_cast<int>(166 + 41.6 * std::sin(theta)),
                                        static_cast<int>(T + 288 - 41.6 * std::cos(theta))));
    EXPECT_EQ(pt(figures[3], 1), CPoint(139, T + 320));
}

// The heading pointer points away from the heading: down at heading 0, so that a device turned
// by 90 degrees sees it at the right.
TEST(CompassDrawingTest, TheHeadingPointersTipStandsOppositeTheHeading) {
    // A width of 240 under a date label at 34: centre (166, 322), pointer length 26.
    struct Case {
        int heading;
        int x, y;
    };
    for (const Case& c :
         {Case{0, 166, 348}, Case{90, 192, 322}, Case{270, 140, 322}, Case{180, 166, 296}}) {
        SCOPED_TRACE(c.heading);
        const auto figures = CompassFigures(At(35.683333, 51.4, c.heading));
        const POINT tip = figures[6].points[1];
        EXPECT_NEAR(tip.x, c.x, 1);
        EXPECT_NEAR(tip.y, c.y, 1);
    }
}

TEST(CompassDrawingTest, DecimalYearCountsEveryFourthYearAsLeap) {
    struct Case {
        int year, month, day;
        double expected;
    };
    for (const Case& c :
         {Case{2012, 3, 1, 2012 + 60.0 / 366}, Case{2010, 1, 1, 2010.0},
          Case{2100, 12, 31, 2100 + 365.0 / 366}, Case{2010, 7, 2, 2010 + 182.0 / 365}}) {
        MagFieldDate date;
        date.year = c.year;
        date.month = c.month;
        date.day = c.day;
        MyDlg2::ToDecimalYear(&date);
        EXPECT_DOUBLE_EQ(date.decimalYear, c.expected) << c.year;
    }
}

}  // namespace
