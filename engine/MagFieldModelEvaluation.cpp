// The field evaluation of MagFieldModel: geocentric coordinates, the coefficients at a date,
// the spherical-harmonic sums and the elements.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ExactAngles.h"
#include "engine/MagFieldModel.h"

namespace {

// |cos(geocentric latitude)| at or below this is the polar axis, where east needs the pole sums.
constexpr double kPoleCosine = 1e-10;

int ClampDegree(int degree) {
    return std::clamp(degree, 0, kMagFieldMaxDegree);
}

// The sums for the field vector in the spherical frame, shared by the main field and its
// secular variation; east still needs the division by cos(geocentric latitude).
FieldVector SumSpherical(const double* g, const double* h, int degree, const LegendreTerms& terms,
                         const HarmonicVariables& vars) {
    FieldVector b;
    for (int n = 1; n <= degree; ++n) {
        const double r = vars.relativeRadiusPower[n];
        for (int m = 0; m <= n; ++m) {
            const int k = MagFieldSlot(n, m);
            const double cm = vars.cosMLambda[m];
            const double sm = vars.sinMLambda[m];
            const double gh = g[k] * cm + h[k] * sm;
            b.down -= r * gh * (n + 1) * terms.p[k];
            b.east += r * (g[k] * sm - h[k] * cm) * m * terms.p[k];
            b.north -= r * gh * terms.dp[k];
        }
    }
    return b;
}

// East on the polar axis, where P(n, 1) / cos(latitude) has a finite limit; only the order-1
// terms remain.
double SumEastAtPole(const double* g, const double* h, int degree, const HarmonicVariables& vars,
                     GeocentricCoord point) {
    const double x = std::sin(point.geocentricLatitude * kExactDegToRad);
    double ps[kMagFieldMaxDegree + 1] = {1.0};
    double sigma1 = 1.0;
    double east = 0.0;
    for (int n = 1; n <= degree; ++n) {
        const double sigma2 = sigma1 * (2 * n - 1) / n;
        const double sigma3 = sigma2 * std::sqrt((2.0 * n) / (n + 1));
        sigma1 = sigma2;
        if (n == 1) {
            ps[n] = ps[0];
        } else {
            const double kappa = ((n - 1) * (n - 1) - 1.0) / ((2 * n - 1) * (2 * n - 3));
            ps[n] = x * ps[n - 1] - kappa * ps[n - 2];
        }
        const int k1 = MagFieldSlot(n, 1);
        east += vars.relativeRadiusPower[n] *
                (g[k1] * vars.sinMLambda[1] - h[k1] * vars.cosMLambda[1]) * ps[n] * sigma3;
    }
    return east;
}

}  // namespace

void MagFieldModel::ToSpherical(GeodeticCoord point, GeocentricCoord* out) const noexcept {
    const double a = m_ellipsoid->semiMajorAxis;
    const double e2 = m_ellipsoid->eccentricitySquared;
    const double cosLat = std::cos(point.latitude * kExactDegToRad);
    const double sinLat = std::sin(point.latitude * kExactDegToRad);
    const double rc = a / std::sqrt(1.0 - e2 * sinLat * sinLat);
    const double xp = (rc + point.heightAboveEllipsoid) * cosLat;
    const double zp = (rc * (1.0 - e2) + point.heightAboveEllipsoid) * sinLat;
    out->radius = std::sqrt(xp * xp + zp * zp);
    out->geocentricLatitude = std::asin(zp / out->radius) * kExactRadToDeg;
    out->longitude = point.longitude;
}

void MagFieldModel::AdjustToDate(MagFieldDate date) noexcept {
    const MagModelCoeffs& from = *m_main;
    MagModelCoeffs& to = *m_adjusted;
    to.editionDate = from.editionDate;
    to.epoch = from.epoch;
    to.maxDegree = from.maxDegree;
    to.maxDegreeSecular = from.maxDegreeSecular;
    std::memcpy(to.modelName, from.modelName, sizeof to.modelName);

    const double years = date.decimalYear - from.epoch;
    const int secularDegree = ClampDegree(from.maxDegreeSecular);
    const int lastSecularSlot = MagFieldSlot(secularDegree, secularDegree);
    const int degree = ClampDegree(from.maxDegree);
    for (int n = 1; n <= degree; ++n) {
        for (int m = 0; m <= n; ++m) {
            const int k = MagFieldSlot(n, m);
            if (k <= lastSecularSlot) {
                to.mainH[k] = from.mainH[k] + years * from.secularH[k];
                to.mainG[k] = from.mainG[k] + years * from.secularG[k];
                to.secularH[k] = from.secularH[k];
                to.secularG[k] = from.secularG[k];
            } else {
                to.mainH[k] = from.mainH[k];
                to.mainG[k] = from.mainG[k];
            }
        }
    }
}

void MagFieldModel::ComputeField(GeocentricCoord point, GeodeticCoord geodetic,
                                 MagFieldElements* out) noexcept {
    LegendreTerms terms;
    HarmonicVariables vars;
    FieldVector field;
    FieldVector rate;
    FieldVector geodeticField;
    FieldVector geodeticRate;
    const int degree = ClampDegree(m_adjusted->maxDegree);
    ComputeHarmonicVariables(point, degree, &vars);
    ComputeLegendre(point, degree, &terms);
    SumMainField(&terms, vars, point, &field);
    SumSecularVariation(&terms, vars, point, &rate);
    RotateToGeodetic(point, geodetic, field, &geodeticField);
    RotateToGeodetic(point, geodetic, rate, &geodeticRate);
    ComputeElements(&geodeticField, out);
    ComputeSecularElements(geodeticRate, out);
}

void MagFieldModel::ComputeHarmonicVariables(GeocentricCoord point, int degree,
                                             HarmonicVariables* out) const noexcept {
    degree = ClampDegree(degree);
    const double ratio = m_ellipsoid->meanRadius / point.radius;
    out->relativeRadiusPower[0] = ratio * ratio;
    for (int n = 1; n <= degree; ++n) {
        out->relativeRadiusPower[n] = out->relativeRadiusPower[n - 1] * ratio;
    }
    const double lambda = point.longitude * kExactDegToRad;
    const double cosLambda = std::cos(lambda);
    const double sinLambda = std::sin(lambda);
    out->cosMLambda[0] = 1.0;
    out->sinMLambda[0] = 0.0;
    if (degree >= 1) {
        out->cosMLambda[1] = cosLambda;
        out->sinMLambda[1] = sinLambda;
    }
    for (int m = 2; m <= degree; ++m) {
        out->cosMLambda[m] =
            out->cosMLambda[m - 1] * cosLambda - out->sinMLambda[m - 1] * sinLambda;
        out->sinMLambda[m] =
            out->cosMLambda[m - 1] * sinLambda + out->sinMLambda[m - 1] * cosLambda;
    }
}

void MagFieldModel::SumMainField(const LegendreTerms* terms, const HarmonicVariables& vars,
                                 GeocentricCoord point, FieldVector* out) const noexcept {
    const MagModelCoeffs& set = *m_adjusted;
    *out = SumSpherical(set.mainG.get(), set.mainH.get(), ClampDegree(set.maxDegree), *terms, vars);
    const double cosLat = std::cos(point.geocentricLatitude * kExactDegToRad);
    if (std::fabs(cosLat) > kPoleCosine) {
        out->east /= cosLat;
    } else {
        SumMainFieldAtPole(vars, point, out);
    }
}

void MagFieldModel::SumSecularVariation(const LegendreTerms* terms, const HarmonicVariables& vars,
                                        GeocentricCoord point, FieldVector* out) noexcept {
    MagModelCoeffs& set = *m_adjusted;
    set.secularUsed = 1;
    *out = SumSpherical(set.secularG.get(), set.secularH.get(), ClampDegree(set.maxDegreeSecular),
                        *terms, vars);
    const double cosLat = std::cos(point.geocentricLatitude * kExactDegToRad);
    if (std::fabs(cosLat) > kPoleCosine) {
        out->east /= cosLat;
    } else {
        SumSecularVariationAtPole(vars, point, out);
    }
}

void MagFieldModel::SumMainFieldAtPole(const HarmonicVariables& vars, GeocentricCoord point,
                                       FieldVector* out) const noexcept {
    const MagModelCoeffs& set = *m_adjusted;
    out->east =
        SumEastAtPole(set.mainG.get(), set.mainH.get(), ClampDegree(set.maxDegree), vars, point);
}

void MagFieldModel::SumSecularVariationAtPole(const HarmonicVariables& vars, GeocentricCoord point,
                                              FieldVector* out) const noexcept {
    const MagModelCoeffs& set = *m_adjusted;
    out->east = SumEastAtPole(set.secularG.get(), set.secularH.get(),
                              ClampDegree(set.maxDegreeSecular), vars, point);
}

void MagFieldModel::RotateToGeodetic(GeocentricCoord point, GeodeticCoord geodetic, FieldVector in,
                                     FieldVector* out) const noexcept {
    const double psi = (point.geocentricLatitude - geodetic.latitude) * kExactDegToRad;
    const double sinPsi = std::sin(psi);
    const double cosPsi = std::cos(psi);
    out->down = in.north * sinPsi + in.down * cosPsi;
    out->north = in.north * cosPsi - in.down * sinPsi;
    out->east = in.east;
}

void MagFieldModel::ComputeElements(const FieldVector* field,
                                    MagFieldElements* out) const noexcept {
    out->north = field->north;
    out->east = field->east;
    out->down = field->down;
    out->horizontalIntensity = std::sqrt(field->north * field->north + field->east * field->east);
    out->totalIntensity =
        std::sqrt(out->horizontalIntensity * out->horizontalIntensity + field->down * field->down);
    out->declination = std::atan2(field->east, field->north) * kExactRadToDeg;
    out->inclination = std::atan2(field->down, out->horizontalIntensity) * kExactRadToDeg;
}

void MagFieldModel::ComputeSecularElements(FieldVector rate, MagFieldElements* out) const noexcept {
    const double x = out->north;
    const double y = out->east;
    const double z = out->down;
    const double h = out->horizontalIntensity;
    const double f = out->totalIntensity;
    out->northRate = rate.north;
    out->eastRate = rate.east;
    out->downRate = rate.down;
    out->horizontalIntensityRate = (x * rate.north + y * rate.east) / h;
    out->totalIntensityRate = (x * rate.north + y * rate.east + z * rate.down) / f;
    out->declinationRate = kExactRadToDeg * (x * rate.east - y * rate.north) / (h * h);
    out->inclinationRate =
        kExactRadToDeg * (h * rate.down - z * out->horizontalIntensityRate) / (f * f);
}
