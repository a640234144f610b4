#include "engine/Equinox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/DeltaT.h"
#include "engine/ExactAngles.h"

namespace {

std::string Text(const COleDateTime& t) {
    if (t.GetStatus() != COleDateTime::valid) {
        return "invalid";
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.GetYear(), t.GetMonth(),
                  t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond());
    return buffer;
}

struct EventCase {
    int event;
    double year;
    const char* dynamical;  // the moment before Delta T
    double deltaT;          // seconds, to two decimals
    const char* universal;
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << "event " << c.event << " " << c.year;
}

class EquinoxMoments : public ::testing::TestWithParam<EventCase> {};

TEST_P(EquinoxMoments, ToTheSecond) {
    const EventCase& c = GetParam();
    const double jde0 = MeanEquinoxJde(c.event - 1, c.year);
    const double t = (jde0 - 2451545.0) / 36525;
    const double w = (35999.373 * t - 2.47) * kExactDegToRad;
    const double jde = jde0 + 0.00001 * EquinoxPeriodicSum(t) /
                                  (1 + 0.0334 * std::cos(w) + 0.0007 * std::cos(2 * w));
    const COleDateTime dynamical = JulianDayToDateTime(jde);
    EXPECT_EQ(Text(dynamical), c.dynamical);
    EXPECT_NEAR(DeltaTSeconds(dynamical.GetYear(), dynamical.GetMonth()), c.deltaT, 0.005);
    EXPECT_EQ(Text(EquinoxMoment(c.event, c.year)), c.universal);
}

INSTANTIATE_TEST_SUITE_P(
    Published, EquinoxMoments,
    ::testing::Values(EventCase{1, 2020, "2020-03-20 03:51:09", 71.66, "2020-03-20 03:49:57"},
                      EventCase{1, 2000, "2000-03-20 07:36:28", 63.93, "2000-03-20 07:35:24"},
                      // The borrow reaches the previous day.
                      EventCase{2, 2008, "2008-06-21 00:00:32", 66.01, "2008-06-20 23:59:25"}));

TEST(Equinox, MoreMoments) {
    EXPECT_EQ(Text(EquinoxMoment(2, 2000)), "2000-06-21 01:47:42");
    EXPECT_EQ(Text(EquinoxMoment(4, 2010)), "2010-12-21 23:38:25");
}

TEST(Equinox, MeanInstantOfTheMarchEquinox2020) {
    const double jde0 = MeanEquinoxJde(0, 2020);
    const double y = 0.02;
    EXPECT_DOUBLE_EQ(jde0, 2451623.80984 + 365242.37404 * y + 0.05169 * y * y -
                               0.00411 * y * y * y - 0.00057 * y * y * y * y);
}

TEST(Equinox, EventOutsideOneToFourIsNoMoment) {
    EXPECT_EQ(MeanEquinoxJde(-1, 2020), 0.0);
    EXPECT_EQ(MeanEquinoxJde(4, 2020), 0.0);
    EXPECT_EQ(EquinoxMoment(0, 2020).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(EquinoxMoment(5, 2020).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(EquinoxMoment(1, NAN).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(EquinoxMoment(1, 1e12).GetStatus(), COleDateTime::invalid);
}

TEST(Equinox, JulianDayToDateTime) {
    // Meeus, example 7.c: 2436116.31 is 4.81 October 1957.
    EXPECT_EQ(Text(JulianDayToDateTime(2436116.31)), "1957-10-04 19:26:24");
    EXPECT_EQ(Text(JulianDayToDateTime(2451545.0)), "2000-01-01 12:00:00");
    // A year before 100 is no date of the platform.
    EXPECT_EQ(JulianDayToDateTime(0.0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(JulianDayToDateTime(INFINITY).GetStatus(), COleDateTime::invalid);
}

TEST(Equinox, DynamicalToUniversalCarriesTheBorrow) {
    // Into the previous year: 2010 January, Delta T 66.68 s.
    EXPECT_EQ(Text(DynamicalToUniversal(COleDateTime(2010, 1, 1, 0, 0, 30))),
              "2009-12-31 23:59:23");
    // A negative Delta T carries forward into the next year: 1900, -2.8 s.
    EXPECT_EQ(Text(DynamicalToUniversal(COleDateTime(1900, 12, 31, 23, 59, 58))),
              "1901-01-01 00:00:00");
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(DynamicalToUniversal(invalid).GetStatus(), COleDateTime::invalid);
}

TEST(DeltaT, PolynomialsTableAndFits) {
    struct Case {
        int year, month;
        double seconds;
    };
    for (const Case& c : {
             Case{2020, 3, 71.658},   // 2005 to 2050 polynomial
             Case{2000, 3, 63.927},   // 1986 to 2005 polynomial
             Case{1986, 1, 54.896},   // its first year
             Case{1985, 6, 54.35},    // table: odd year, mean of 1984 and 1986
             Case{1900, 3, -2.8},     // table: even year
             Case{1894, 1, -6.5},     // the table's smallest value
             Case{1620, 1, 121.0},    // its first year
             Case{1500, 1, 224.5},    // 102 + 102 t + 25.3 t^2, t = -5
             Case{900, 1, 2046.1},    // 2177 + 497 t + 44.1 t^2, t = -11
             Case{2080, 1, 192.392},  // second fit with its 2000 to 2100 term
             Case{2200, 1, 407.2},    // second fit alone
         }) {
        EXPECT_NEAR(DeltaTSeconds(c.year, c.month), c.seconds, 0.01) << c.year;
    }
}

TEST(DeltaT, PolynomialsMeetTheTable) {
    // Each polynomial keeps to its own years, so the value stays within a second across the
    // seams near the present.
    EXPECT_NEAR(DeltaTSeconds(1985, 12), DeltaTSeconds(1986, 1), 1.0);
    EXPECT_NEAR(DeltaTSeconds(2004, 12), DeltaTSeconds(2005, 1), 1.0);
}

}  // namespace
