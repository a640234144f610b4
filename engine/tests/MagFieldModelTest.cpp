#include "engine/MagFieldModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>

namespace {

class MagFieldModelTest : public ::testing::Test {
  protected:
    // The query as the compass makes it, at a height above the ellipsoid.
    MagFieldElements Evaluate(double decimalYear, double heightKm, double latitude,
                              double longitude) {
        GeodeticCoord point;
        point.useGeoid = false;
        point.latitude = latitude;
        point.longitude = longitude;
        point.heightAboveGeoid = heightKm;
        model.ResolveEllipsoidHeight(&point);
        GeocentricCoord spherical;
        model.ToSpherical(point, &spherical);
        MagFieldDate date;
        date.decimalYear = decimalYear;
        model.AdjustToDate(date);
        MagFieldElements elements;
        model.ComputeField(spherical, point, &elements);
        return elements;
    }

    double Geoid(double latitude, double longitude) const {
        double height = 0.0;
        model.GetGeoidHeight(latitude, longitude, &height);
        return height;
    }

    float Stored(int row, int column) const {
        return model.Geoid().heights[row * model.Geoid().columns + column];
    }

    MagFieldModel model;
};

// Half a unit of the last decimal given.
constexpr double kOneDecimal = 0.05;
constexpr double kTwoDecimals = 0.005;

TEST_F(MagFieldModelTest, CoefficientsLandInTheirSlots) {
    const MagModelCoeffs& set = model.MainCoefficients();
    EXPECT_DOUBLE_EQ(set.mainG[1], -29496.6);
    EXPECT_DOUBLE_EQ(set.mainG[2], -1586.3);
    EXPECT_DOUBLE_EQ(set.mainH[2], 4944.4);
    EXPECT_DOUBLE_EQ(set.mainG[3], -2396.6);
    EXPECT_DOUBLE_EQ(set.mainH[90], 0.9);
    EXPECT_DOUBLE_EQ(set.mainG[90], 0.0);
    EXPECT_DOUBLE_EQ(set.secularG[1], 11.6);
    EXPECT_DOUBLE_EQ(set.secularG[2], 16.5);
    EXPECT_DOUBLE_EQ(set.secularH[2], -25.9);
    EXPECT_DOUBLE_EQ(set.secularG[3], -12.1);
    EXPECT_DOUBLE_EQ(set.secularG[90], 0.1);
    EXPECT_DOUBLE_EQ(set.secularH[90], 0.0);
    // g(2,1), h(2,1) and g(12,11) of the coefficient file.
    EXPECT_DOUBLE_EQ(set.mainG[MagFieldSlot(2, 1)], 3026.1);
    EXPECT_DOUBLE_EQ(set.mainH[MagFieldSlot(2, 1)], -2707.7);
    EXPECT_DOUBLE_EQ(set.mainG[MagFieldSlot(12, 11)], -0.8);
    EXPECT_DOUBLE_EQ(set.secularH[MagFieldSlot(2, 1)], -22.5);
    for (double* array :
         {set.mainG.get(), set.mainH.get(), set.secularG.get(), set.secularH.get()}) {
        EXPECT_EQ(array[0], 0.0);
    }
    for (int n = 1; n <= kMagFieldMaxDegree; ++n) {
        EXPECT_EQ(set.mainH[MagFieldSlot(n, 0)], 0.0) << "n = " << n;
        EXPECT_EQ(set.secularH[MagFieldSlot(n, 0)], 0.0) << "n = " << n;
    }
    EXPECT_EQ(set.epoch, 2010.0);
    EXPECT_STREQ(set.modelName, "WMM-2010");
    EXPECT_EQ(set.maxDegree, 12);
    EXPECT_EQ(set.maxDegreeSecular, 12);
    EXPECT_EQ(set.secularUsed, 0);
    EXPECT_EQ(set.editionDate, 0.0);
}

void ExpectSameCoefficients(const MagModelCoeffs& a, const MagModelCoeffs& b) {
    EXPECT_EQ(a.epoch, b.epoch);
    EXPECT_STREQ(a.modelName, b.modelName);
    EXPECT_EQ(a.maxDegree, b.maxDegree);
    EXPECT_EQ(a.maxDegreeSecular, b.maxDegreeSecular);
    for (int k = 0; k < kMagFieldSlotCount; ++k) {
        EXPECT_EQ(a.mainG[k], b.mainG[k]) << "slot " << k;
        EXPECT_EQ(a.mainH[k], b.mainH[k]) << "slot " << k;
        EXPECT_EQ(a.secularG[k], b.secularG[k]) << "slot " << k;
        EXPECT_EQ(a.secularH[k], b.secularH[k]) << "slot " << k;
    }
}

TEST_F(MagFieldModelTest, AdjustedSetStartsAsTheMainSetAndStaysSoAtTheEpoch) {
    ExpectSameCoefficients(model.AdjustedCoefficients(), model.MainCoefficients());
    EXPECT_STREQ(model.AdjustedCoefficients().modelName, "WMM-2010");
    EXPECT_EQ(model.AdjustedCoefficients().epoch, 2010.0);
    model.AdjustToDate(MagFieldDate{2010, 1, 1, 2010.0});
    ExpectSameCoefficients(model.AdjustedCoefficients(), model.MainCoefficients());
}

TEST_F(MagFieldModelTest, AdjustToDateMovesEverySlotLinearly) {
    model.AdjustToDate(MagFieldDate{2012, 7, 1, 2012.5});
    const MagModelCoeffs& main = model.MainCoefficients();
    const MagModelCoeffs& adjusted = model.AdjustedCoefficients();
    EXPECT_DOUBLE_EQ(adjusted.mainG[1], -29496.6 + 2.5 * 11.6);
    EXPECT_DOUBLE_EQ(adjusted.mainH[2], 4944.4 + 2.5 * -25.9);
    for (int k = 1; k < kMagFieldSlotCount; ++k) {
        EXPECT_DOUBLE_EQ(adjusted.mainG[k], main.mainG[k] + 2.5 * main.secularG[k]);
        EXPECT_DOUBLE_EQ(adjusted.mainH[k], main.mainH[k] + 2.5 * main.secularH[k]);
        EXPECT_EQ(adjusted.secularG[k], main.secularG[k]);
    }
    // The main set never changes.
    EXPECT_DOUBLE_EQ(main.mainG[1], -29496.6);
}

TEST_F(MagFieldModelTest, EllipsoidIsWgs84) {
    const Ellipsoid& e = model.GetEllipsoid();
    EXPECT_EQ(e.semiMajorAxis, 6378.137);
    EXPECT_EQ(e.semiMinorAxis, 6356.7523142);
    EXPECT_EQ(e.flattening, 1 / 298.257223563);
    // The minor axis is given to 0.1 mm, so e^2 agrees with 2f - f^2 to about 1e-10.
    EXPECT_NEAR(e.eccentricitySquared, 2 * e.flattening - e.flattening * e.flattening, 2e-11);
    EXPECT_EQ(e.eccentricitySquared, e.eccentricity * e.eccentricity);
    EXPECT_EQ(e.meanRadius, 6371.2);
}

TEST_F(MagFieldModelTest, ResolveEllipsoidHeight) {
    GeodeticCoord point;
    point.latitude = 35.683333;
    point.longitude = 51.4;
    point.heightAboveGeoid = 1.0;
    model.ResolveEllipsoidHeight(&point);
    EXPECT_EQ(point.heightAboveEllipsoid, 1.0);

    point.useGeoid = true;
    point.latitude = 90.0;
    model.ResolveEllipsoidHeight(&point);
    EXPECT_NEAR(point.heightAboveEllipsoid, 1.0 + 0.013606, 1e-6);
}

TEST_F(MagFieldModelTest, GeoidGridShape) {
    const GeoidGrid& grid = model.Geoid();
    EXPECT_EQ(grid.columns, 145);
    EXPECT_EQ(grid.rows, 73);
    EXPECT_EQ(grid.headerItems, 6);
    EXPECT_EQ(grid.scale, 10);
    EXPECT_EQ(grid.count, 10585);
}

TEST_F(MagFieldModelTest, GeoidPolesAndGridPoints) {
    for (double longitude : {-180.0, -45.0, 0.0, 51.4, 200.0, 360.0}) {
        EXPECT_NEAR(Geoid(90.0, longitude), 13.606, 0.0005) << longitude;
        EXPECT_NEAR(Geoid(-90.0, longitude), -29.534, 0.0005) << longitude;
    }
    // Row 1, column 1: the stored value itself (0.4 cells per degree on both axes).
    EXPECT_EQ(Geoid(87.5, 2.5), static_cast<double>(Stored(1, 1)));
    EXPECT_EQ(Geoid(35.0, 50.0), static_cast<double>(Stored(22, 20)));
    EXPECT_EQ(Geoid(-47.5, 102.5), static_cast<double>(Stored(55, 41)));
}

TEST_F(MagFieldModelTest, GeoidEdgesOfTheGrid) {
    EXPECT_EQ(Geoid(12.3, -90.0), Geoid(12.3, 270.0));
    EXPECT_EQ(Geoid(-33.3, -0.0), Geoid(-33.3, 0.0));
    // Latitude -90 reads rows 71 and 72 with dy = 1: the southernmost row.
    EXPECT_EQ(Geoid(-90.0, 10.0), static_cast<double>(Stored(72, 4)));
    // Longitude 360 reads columns 143 and 144 with dx = 1: the last column.
    EXPECT_EQ(Geoid(30.0, 360.0), static_cast<double>(Stored(24, 144)));
    EXPECT_EQ(Stored(24, 144), Stored(24, 0));
    // Half way between two grid points in both directions: the mean of the four.
    const double mean =
        (static_cast<double>(Stored(10, 20)) + Stored(10, 21) + Stored(11, 20) + Stored(11, 21)) /
        4.0;
    EXPECT_NEAR(Geoid(90.0 - 2.5 * 10.5, 2.5 * 20.5), mean, 1e-9);
}

TEST_F(MagFieldModelTest, GeoidOutsideItsRangeReadsNothing) {
    const double nan = std::nan("");
    const double points[][2] = {{90.5, 0.0},   {-91.0, 0.0}, {0.0, 360.5},
                                {0.0, -180.5}, {nan, 0.0},   {0.0, HUGE_VAL}};
    for (const auto& p : points) {
        EXPECT_TRUE(std::isnan(Geoid(p[0], p[1]))) << p[0] << " " << p[1];
    }
}

TEST_F(MagFieldModelTest, ToSphericalOnTheEquatorAndAtThePole) {
    GeocentricCoord out;
    GeodeticCoord point;
    point.longitude = 12.0;
    model.ToSpherical(point, &out);
    EXPECT_DOUBLE_EQ(out.radius, 6378.137);
    EXPECT_EQ(out.geocentricLatitude, 0.0);
    EXPECT_EQ(out.longitude, 12.0);

    point.latitude = 90.0;
    model.ToSpherical(point, &out);
    EXPECT_NEAR(out.radius, 6356.7523142, 1e-9);
    EXPECT_DOUBLE_EQ(out.geocentricLatitude, 90.0);
}

// The published WMM2010 test points, to the decimals given.
struct ReportPoint {
    double year, height, latitude, longitude;
    double north, east, down, declination;
};

void PrintTo(const ReportPoint& c, std::ostream* os) {
    *os << c.year << " h" << c.height << " lat" << c.latitude << " lon" << c.longitude;
}

class MagFieldReportPoints : public MagFieldModelTest,
                             public ::testing::WithParamInterface<ReportPoint> {};

TEST_P(MagFieldReportPoints, MatchThePublishedValues) {
    const ReportPoint& c = GetParam();
    const MagFieldElements e = Evaluate(c.year, c.height, c.latitude, c.longitude);
    EXPECT_NEAR(e.north, c.north, kOneDecimal);
    EXPECT_NEAR(e.east, c.east, kOneDecimal);
    EXPECT_NEAR(e.down, c.down, kOneDecimal);
    EXPECT_NEAR(e.declination, c.declination, kTwoDecimals);
    // The derived elements agree with the components.
    EXPECT_NEAR(e.horizontalIntensity, std::hypot(e.north, e.east), 1e-9);
    EXPECT_NEAR(e.totalIntensity, std::hypot(e.horizontalIntensity, e.down), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Wmm2010, MagFieldReportPoints,
    ::testing::Values(ReportPoint{2010.0, 0, 80, 0, 6649.5, -714.6, 54346.2, -6.13},
                      ReportPoint{2010.0, 0, 0, 120, 39428.8, 664.9, -11683.8, 0.97},
                      ReportPoint{2010.0, 0, -80, 240, 5657.7, 15727.3, -53407.5, 70.21},
                      ReportPoint{2010.0, 100, 80, 0, 6332.2, -729.1, 52194.9, -6.57}));

TEST_F(MagFieldModelTest, AllElementsOfTheFirstReportPoint) {
    const MagFieldElements e = Evaluate(2010.0, 0, 80, 0);
    EXPECT_NEAR(e.north, 6649.5, kOneDecimal);
    EXPECT_NEAR(e.east, -714.6, kOneDecimal);
    EXPECT_NEAR(e.down, 54346.2, kOneDecimal);
    EXPECT_NEAR(e.horizontalIntensity, 6687.8, kOneDecimal);
    EXPECT_NEAR(e.totalIntensity, 54756.2, kOneDecimal);
    EXPECT_NEAR(e.inclination, 82.98, kTwoDecimals);
    EXPECT_NEAR(e.declination, -6.13, kTwoDecimals);
    EXPECT_EQ(model.AdjustedCoefficients().secularUsed, 1);
}

TEST_F(MagFieldModelTest, RatesAreTheDerivativesOfTheElements) {
    // The secular sums against a difference of two dates a year apart: the model is linear
    // in time, so the components' rates match exactly and the angles' to first order.
    const MagFieldElements at = Evaluate(2012.0, 1.0, 35.683333, 51.4);
    const MagFieldElements before = Evaluate(2011.5, 1.0, 35.683333, 51.4);
    const MagFieldElements after = Evaluate(2012.5, 1.0, 35.683333, 51.4);
    EXPECT_NEAR(at.northRate, after.north - before.north, 1e-6);
    EXPECT_NEAR(at.eastRate, after.east - before.east, 1e-6);
    EXPECT_NEAR(at.downRate, after.down - before.down, 1e-6);
    EXPECT_NEAR(at.horizontalIntensityRate, after.horizontalIntensity - before.horizontalIntensity,
                1e-3);
    EXPECT_NEAR(at.totalIntensityRate, after.totalIntensity - before.totalIntensity, 1e-3);
    EXPECT_NEAR(at.declinationRate, after.declination - before.declination, 1e-5);
    EXPECT_NEAR(at.inclinationRate, after.inclination - before.inclination, 1e-5);
}

TEST_F(MagFieldModelTest, TehranDeclination) {
    EXPECT_NEAR(Evaluate(2010.5, 1.0, 35.683333, 51.4).declination, 4.27, kTwoDecimals);
    // Far beyond the model's five years, still a value by linear extrapolation.
    EXPECT_NEAR(Evaluate(2026.0, 1.0, 35.683333, 51.4).declination, 5.17, kTwoDecimals);
}

TEST_F(MagFieldModelTest, NorthPoleTakesThePoleSums) {
    const MagFieldElements e = Evaluate(2010.0, 0, 90, 0);
    EXPECT_NEAR(e.declination, -14.04, kTwoDecimals);
    EXPECT_NEAR(e.inclination, 88.02, kTwoDecimals);
    for (double v : {e.north, e.east, e.down, e.horizontalIntensity, e.totalIntensity,
                     e.declinationRate, e.inclinationRate, e.eastRate, e.northRate}) {
        EXPECT_TRUE(std::isfinite(v));
    }
    // The pole sums are the limit of the ordinary ones.
    const MagFieldElements near = Evaluate(2010.0, 0, 90 - 1e-6, 0);
    EXPECT_NEAR(e.east, near.east, 1e-2);
    EXPECT_NEAR(e.eastRate, near.eastRate, 1e-3);
    EXPECT_NEAR(e.declination, near.declination, 1e-5);
}

TEST_F(MagFieldModelTest, SouthPoleIsFiniteToo) {
    const MagFieldElements e = Evaluate(2012.0, 0, -90, 30);
    const MagFieldElements near = Evaluate(2012.0, 0, -90 + 1e-6, 30);
    EXPECT_TRUE(std::isfinite(e.declination));
    EXPECT_NEAR(e.east, near.east, 1e-2);
    EXPECT_NEAR(e.declination, near.declination, 1e-5);
}

TEST(MagFieldLegendre, HighAndLowRecursionsAgreeAtDegree12) {
    for (double x : {-0.999999, -0.7, -0.2, 0.0, 0.3141, 0.5, 0.86, 0.99999}) {
        double pLow[kMagFieldSlotCount];
        double dpLow[kMagFieldSlotCount];
        double pHigh[kMagFieldSlotCount];
        double dpHigh[kMagFieldSlotCount];
        MagFieldModel::LegendreLow(pLow, dpLow, x, 12);
        MagFieldModel::LegendreHigh(pHigh, dpHigh, x, 12);
        for (int k = 0; k < kMagFieldSlotCount; ++k) {
            EXPECT_NEAR(pHigh[k], pLow[k], 1e-12 * (1 + std::fabs(pLow[k])))
                << "x " << x << " slot " << k;
            EXPECT_NEAR(dpHigh[k], dpLow[k], 1e-8 * (1 + std::fabs(dpLow[k])))
                << "x " << x << " slot " << k;
        }
    }
}

TEST(MagFieldLegendre, KnownSchmidtValues) {
    // x = sin(30 degrees): P(1,0) = x, P(1,1) = z, P(2,0) = (3x^2 - 1)/2,
    // P(2,2) = sqrt(3)/2 z^2; dP(1,0)/dlat = z, dP(1,1)/dlat = -x.
    const double x = 0.5;
    const double z = std::sqrt(0.75);
    double p[kMagFieldSlotCount];
    double dp[kMagFieldSlotCount];
    for (auto* legendre : {&MagFieldModel::LegendreLow, &MagFieldModel::LegendreHigh}) {
        legendre(p, dp, x, 12);
        EXPECT_DOUBLE_EQ(p[0], 1.0);
        EXPECT_DOUBLE_EQ(p[1], x);
        EXPECT_DOUBLE_EQ(p[2], z);
        EXPECT_DOUBLE_EQ(p[3], (3 * x * x - 1) / 2);
        EXPECT_DOUBLE_EQ(p[5], std::sqrt(3.0) / 2 * z * z);
        EXPECT_DOUBLE_EQ(dp[1], z);
        EXPECT_DOUBLE_EQ(dp[2], -x);
    }
}

TEST(MagFieldLegendre, ADegreeAboveTwelveWritesNoMoreSlots) {
    double p[kMagFieldSlotCount + 1];
    double dp[kMagFieldSlotCount + 1];
    p[kMagFieldSlotCount] = dp[kMagFieldSlotCount] = 42.0;
    MagFieldModel::LegendreLow(p, dp, 0.3, 20);
    MagFieldModel::LegendreHigh(p, dp, 0.3, 20);
    EXPECT_EQ(p[kMagFieldSlotCount], 42.0);
    EXPECT_EQ(dp[kMagFieldSlotCount], 42.0);
}

TEST(MagFieldModelLifetime, ObjectsAreIndependent) {
    // The compass builds and deletes one model per query.
    auto first = std::make_unique<MagFieldModel>();
    auto second = std::make_unique<MagFieldModel>();
    first->AdjustToDate(MagFieldDate{2014, 1, 1, 2014.0});
    EXPECT_DOUBLE_EQ(second->AdjustedCoefficients().mainG[1], -29496.6);
    first.reset();
    EXPECT_EQ(second->Geoid().count, 10585);
}

}  // namespace
