// The geomagnetic field model: the World Magnetic Model 2010 (epoch 2010.0, degree and order 12)
// carried inside the program, the WGS-84 ellipsoid and a coarse geoid grid. One object serves
// one query: construct, ResolveEllipsoidHeight, ToSpherical, AdjustToDate, ComputeField, delete.
//
// Angles are degrees, lengths km, field values nT, rates per year. The evaluation checks
// neither the date nor the point: dates outside 2010.0 to 2015.0 are extrapolated linearly.
// Pointer arguments must not be null.
#pragma once

#include <memory>

#include "engine/Ellipsoid.h"
#include "engine/GeoidGrid.h"
#include "engine/MagFieldRecords.h"
#include "engine/MagFieldWorkRecords.h"
#include "engine/MagModelCoeffs.h"

class MagFieldModel {
  public:
    // Builds the two coefficient sets, the ellipsoid and the geoid grid from the embedded
    // tables. A failed allocation throws std::bad_alloc; whatever was built is released and no
    // object exists.
    MagFieldModel();
    ~MagFieldModel();
    MagFieldModel(const MagFieldModel&) = delete;
    MagFieldModel& operator=(const MagFieldModel&) = delete;

    // Writes the interpolated geoid height in metres above the ellipsoid. Defined for latitudes
    // -90 to 90 and longitudes -180 to 360 (north and east positive); anything else, NaN
    // included, writes NaN and reads nothing.
    void GetGeoidHeight(double latitude, double longitude, double* heightMetres) const noexcept;

    // Sets the point's heightAboveEllipsoid from heightAboveGeoid, adding the geoid height when
    // useGeoid is set.
    void ResolveEllipsoidHeight(GeodeticCoord* point) const noexcept;

    // Converts the geodetic point (height above the ellipsoid) to geocentric spherical
    // coordinates on the model's ellipsoid.
    void ToSpherical(GeodeticCoord point, GeocentricCoord* out) const noexcept;

    // Rewrites the time-adjusted coefficient set for date.decimalYear.
    void AdjustToDate(MagFieldDate date) noexcept;

    // Evaluates the time-adjusted set at the point and fills all fourteen elements. On the
    // polar axis the east components come from the pole sums; where the horizontal intensity
    // is 0 the declination is 0 and the rates that divide by it are not finite.
    void ComputeField(GeocentricCoord point, GeodeticCoord geodetic,
                      MagFieldElements* out) noexcept;

    // The Legendre functions at sin(geocentric latitude) up to the degree (0 to 12; larger
    // degrees are treated as 12).
    void ComputeLegendre(GeocentricCoord point, int degree, LegendreTerms* out) const noexcept;
    // Direct recursion. p and dp hold at least (degree + 1)(degree + 2)/2 values; dp is the
    // derivative with respect to latitude. Degree 0 to 12, larger treated as 12.
    static void LegendreLow(double* p, double* dp, double x, int degree) noexcept;
    // Scaled recursion for high degrees, the same results as LegendreLow. The derivatives
    // divide by sqrt(1 - x^2): at x = +-1 they are not finite. Degree 0 to 12, larger as 12.
    static void LegendreHigh(double* p, double* dp, double x, int degree) noexcept;

    const MagModelCoeffs& MainCoefficients() const { return *m_main; }
    const MagModelCoeffs& AdjustedCoefficients() const { return *m_adjusted; }
    const Ellipsoid& GetEllipsoid() const { return *m_ellipsoid; }
    const GeoidGrid& Geoid() const { return *m_geoid; }

  private:
    void LoadCoefficients();
    void LoadGeoid();

    void ComputeHarmonicVariables(GeocentricCoord point, int degree,
                                  HarmonicVariables* out) const noexcept;
    void SumMainField(const LegendreTerms* terms, const HarmonicVariables& vars,
                      GeocentricCoord point, FieldVector* out) const noexcept;
    void SumSecularVariation(const LegendreTerms* terms, const HarmonicVariables& vars,
                             GeocentricCoord point, FieldVector* out) noexcept;
    void SumMainFieldAtPole(const HarmonicVariables& vars, GeocentricCoord point,
                            FieldVector* out) const noexcept;
    void SumSecularVariationAtPole(const HarmonicVariables& vars, GeocentricCoord point,
                                   FieldVector* out) const noexcept;
    void RotateToGeodetic(GeocentricCoord point, GeodeticCoord geodetic, FieldVector in,
                          FieldVector* out) const noexcept;
    void ComputeElements(const FieldVector* field, MagFieldElements* out) const noexcept;
    void ComputeSecularElements(FieldVector rate, MagFieldElements* out) const noexcept;

    // Blocks in the order they are created; each owns its arrays.
    std::unique_ptr<MagModelCoeffs> m_main;      // fixed after construction
    std::unique_ptr<MagModelCoeffs> m_adjusted;  // overwritten by AdjustToDate
    std::unique_ptr<Ellipsoid> m_ellipsoid;
    std::unique_ptr<GeoidGrid> m_geoid;
};
