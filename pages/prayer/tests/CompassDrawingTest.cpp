// The compass's arrow angles and geometry, figure by figure, as DrawCompass draws them.
#include "pages/prayer/CompassDrawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/MagFieldRecords.h"
#include "pages/prayer/MyDlg2.h"
#include "pages/prayer/tests/GreatCircleBearing.h"

namespace {

using tavim::testing::DirectionApart;
using tavim::testing::GreatCircleBearing;

double Degrees(double radians) {
    return radians * 180.0 / kCompassPi;
}

// Clockwise from up, 0 to 360.
double Clockwise(double radians) {
    double d = std::fmod(Degrees(radians), 360.0);
    return d < 0 ? d + 360.0 : d;
}

CompassInput At(double latitude, double longitude, int heading = 0, double declination = 0.0) {
    CompassInput in;
    in.latitude = latitude;
    in.longitude = longitude;
    in.heading = heading;
    in.declination = declination;
    in.clientWidth = 240;
    in.dateLabelTop = 34;
    return in;
}

TEST(CompassDrawingTest, ArrowAnglesOfTheWorkedPlaces) {
    struct Case {
        double latitude, longitude;
        int heading;
        double declination;
        double arrow;  // clockwise from up
    };
    const Case cases[] = {
        {35.683333, 51.4, 0, 0, 219},        // Tehran: a = 141, the bearing 219
        {35.683333, 51.4, 90, 0, 129},       // travelling east, the Qibla lies behind to the right
        {35.683333, 51.4, 0, 4.27, 214.73},  // from magnetic north, 4.27 degrees east of true
        {51.5, -0.1, 0, 0, 120},             // London: a = 240
        {40.7, -74.0, 0, 0, 58},             // New York: a = -58
        {40.7, -74.0, 359, 0, 59},           // heading 359 is one degree west of north
        {35.7, -130.0, 0, 0, 11},            // a = -11
        {50.0, 39.83, 0, 0, 180},            // on the Kaaba's meridian north of it: due south
        {10.0, 39.83, 0, 0, 0},              // and south of it: due north
        {-33.9, 151.2, 270, 12.5, 355.5},    // Sydney (bearing 278), heading west, declination east
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << " " << c.longitude << " " << c.heading
                                        << " " << c.declination);
        EXPECT_NEAR(
            Clockwise(QiblaArrowAngle(At(c.latitude, c.longitude, c.heading, c.declination))),
            c.arrow, 1e-6);
    }
    EXPECT_EQ(QiblaBearing(35.683333, 51.4), 219);
    EXPECT_EQ(QiblaBearing(std::atan(0.3925) * 180.0 / kCompassPi, 39.83), std::nullopt);
}

// Over the whole globe, with any heading and declination, the arrow lies where the Qibla lies
// seen from a device whose top faces the heading, within the whole-degree bearing and the
// Kaaba's rounded position.
TEST(CompassDrawingTest, TheArrowFollowsTheGreatCircleBearingEverywhere) {
    for (double latitude = -86.3; latitude < 87; latitude += 2.5) {
        for (double longitude = -179; longitude < 180; longitude += 3.7) {
            if (std::hypot(latitude - tavim::testing::kKaabaLatitude,
                           longitude - tavim::testing::kKaabaLongitude) < 2) {
                continue;  // close by, the position of the Kaaba itself decides
            }
            const int heading = (static_cast<int>(longitude * 7) % 360 + 360) % 360;
            const double declination = std::fmod(latitude * 3, 25);
            const double expected = GreatCircleBearing(latitude, longitude) - declination - heading;
            const double drawn =
                Degrees(QiblaArrowAngle(At(latitude, longitude, heading, declination)));
            ASSERT_LE(std::fabs(DirectionApart(drawn, expected)), 1.5)
                << latitude << " " << longitude << " heading " << heading << " declination "
                << declination;
        }
    }
}

TEST(CompassDrawingTest, NoPlaceTheUprightFlagAndTheKaabaItself) {
    // No place, the one-shot flag and the Kaaba itself: upright whatever the heading and north.
    CompassInput upright = At(35.683333, 51.4, 90, 4.27);
    upright.upright = true;
    const double kaaba = std::atan(0.3925) * 180.0 / kCompassPi;
    for (const CompassInput& in : {At(0.0, 0.0), At(0.0, 0.0, 90, -3.0), At(0.0, 51.4, 45), upright,
                                   At(kaaba, 39.83), At(kaaba, 39.83, 200, 2.5)}) {
        const double theta = QiblaArrowAngle(in);
        EXPECT_EQ(theta, 0.0) << in.latitude << " " << in.longitude << " " << in.heading;
        for (const CompassFigure& f : CompassFigures(in)) {
            for (const POINT& p : f.points) {
                EXPECT_GT(p.x, 100);
                EXPECT_LT(p.x, 240);
            }
        }
    }
}

TEST(CompassDrawingTest, MagneticNorthTurnsByTheDeclinationOfTheDay) {
    const double decl = MyDlg2::GetDeclination(35.683333, 51.4, 2010, 7, 2);
    EXPECT_NEAR(decl, 4.27, 0.01);
    EXPECT_NEAR(Clockwise(QiblaArrowAngle(At(35.683333, 51.4, 0, decl))), 219 - decl, 1e-9);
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
    // The long arrow's tip: 1.6 x 26 from the centre at 219 degrees clockwise from up.
    const double theta = 219 * kCompassPi / 180;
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
