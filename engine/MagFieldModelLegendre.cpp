// The Schmidt semi-normalised associated Legendre functions of MagFieldModel, with their
// derivatives with respect to the geocentric latitude.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ExactAngles.h"
#include "engine/MagFieldModel.h"

namespace {

// Scratch tables: one more than the slots of degree 12.
constexpr int kScratchSize = kMagFieldSlotCount + 1;
// The scaled recursion keeps the sectoral products near 1e-280 so that high powers of
// cos(latitude) cannot underflow; the inverse is multiplied back in when a value is stored.
constexpr double kScale = 1e-280;

}  // namespace

void MagFieldModel::ComputeLegendre(GeocentricCoord point, int degree,
                                    LegendreTerms* out) const noexcept {
    const double x = std::sin(point.geocentricLatitude * kExactDegToRad);
    if (degree > 16 && 1.0 - std::fabs(x) >= 1e-10) {
        LegendreHigh(out->p.data(), out->dp.data(), x, degree);
    } else {
        LegendreLow(out->p.data(), out->dp.data(), x, degree);
    }
}

void MagFieldModel::LegendreLow(double* p, double* dp, double x, int degree) noexcept {
    const int nMax = std::clamp(degree, 0, kMagFieldMaxDegree);
    const double z = std::sqrt((1.0 - x) * (1.0 + x));
    p[0] = 1.0;
    dp[0] = 0.0;
    // Gauss-normalised functions; dp is the derivative with respect to co-latitude.
    for (int n = 1; n <= nMax; ++n) {
        for (int m = 0; m <= n; ++m) {
            const int k = MagFieldSlot(n, m);
            if (m == n) {
                const int j = MagFieldSlot(n - 1, m - 1);
                p[k] = z * p[j];
                dp[k] = z * dp[j] + x * p[j];
            } else if (n == 1 && m == 0) {
                p[k] = x * p[0];
                dp[k] = x * dp[0] - z * p[0];
            } else if (m == n - 1) {
                const int j = MagFieldSlot(n - 1, m);
                p[k] = x * p[j];
                dp[k] = x * dp[j] - z * p[j];
            } else {
                const int j1 = MagFieldSlot(n - 2, m);
                const int j2 = MagFieldSlot(n - 1, m);
                const double kappa = static_cast<double>((n - 1) * (n - 1) - m * m) /
                                     static_cast<double>((2 * n - 1) * (2 * n - 3));
                p[k] = x * p[j2] - kappa * p[j1];
                dp[k] = x * dp[j2] - z * p[j2] - kappa * dp[j1];
            }
        }
    }
    // Gauss to Schmidt semi-normalisation.
    std::array<double, kScratchSize> schmidt{};
    schmidt[0] = 1.0;
    for (int n = 1; n <= nMax; ++n) {
        const int k0 = MagFieldSlot(n, 0);
        schmidt[k0] = schmidt[MagFieldSlot(n - 1, 0)] * (2 * n - 1) / n;
        for (int m = 1; m <= n; ++m) {
            const int k = MagFieldSlot(n, m);
            const double factor = static_cast<double>((n - m + 1) * (m == 1 ? 2 : 1)) / (n + m);
            schmidt[k] = schmidt[k - 1] * std::sqrt(factor);
        }
    }
    for (int n = 1; n <= nMax; ++n) {
        for (int m = 0; m <= n; ++m) {
            const int k = MagFieldSlot(n, m);
            p[k] *= schmidt[k];
            // From co-latitude to latitude.
            dp[k] = -dp[k] * schmidt[k];
        }
    }
}

void MagFieldModel::LegendreHigh(double* p, double* dp, double x, int degree) noexcept {
    const int nMax = std::clamp(degree, 0, kMagFieldMaxDegree);
    const double z = std::sqrt((1.0 - x) * (1.0 + x));

    std::array<double, kScratchSize> root{};  // root[i] = sqrt(i), i = 0 to 2 nMax + 1
    for (int i = 0; i <= 2 * nMax + 1; ++i) {
        root[i] = std::sqrt(static_cast<double>(i));
    }
    // Recursion factors P(n, m) = f1 x P(n - 1, m) - f2 P(n - 2, m), stored in slot (n, m).
    std::array<double, kScratchSize> f1{};
    std::array<double, kScratchSize> f2{};
    for (int n = 2; n <= nMax; ++n) {
        const int k0 = MagFieldSlot(n, 0);
        f1[k0] = static_cast<double>(2 * n - 1) / n;
        f2[k0] = static_cast<double>(n - 1) / n;
        for (int m = 1; m <= n - 2; ++m) {
            const int k = k0 + m;
            f1[k] = (2 * n - 1) / root[n + m] / root[n - m];
            f2[k] = root[n - m - 1] * root[n + m - 1] / root[n + m] / root[n - m];
        }
    }

    p[0] = 1.0;
    dp[0] = 0.0;
    if (nMax == 0) {
        return;
    }
    // Zonal terms, plain recursion.
    double previous2 = 1.0;
    double previous1 = x;
    p[1] = x;
    dp[1] = z;
    for (int n = 2; n <= nMax; ++n) {
        const int k = MagFieldSlot(n, 0);
        const double value = f1[k] * x * previous1 - f2[k] * previous2;
        p[k] = value;
        dp[k] = n * (previous1 - x * value) / z;
        previous2 = previous1;
        previous1 = value;
    }
    // Sectoral and tesseral terms, carried scaled: sectoral = scaled product without z^m,
    // rescale = z^m / kScale.
    double sectoral = root[2] * kScale;
    double rescale = 1.0 / kScale;
    for (int m = 1; m <= nMax; ++m) {
        rescale *= z;
        sectoral = sectoral * root[2 * m + 1] / root[2 * m];
        const int kmm = MagFieldSlot(m, m);
        // P(m, m) / z^m, scaled.
        const double pmm = sectoral / root[2 * m + 1];
        p[kmm] = pmm * rescale;
        dp[kmm] = -(m * x * p[kmm] / z);
        if (m == nMax) {
            break;
        }
        // P(m + 1, m).
        int k = MagFieldSlot(m + 1, m);
        double below = pmm;
        double current = x * root[2 * m + 1] * pmm;
        p[k] = current * rescale;
        dp[k] = ((below * rescale) * root[2 * m + 1] - x * (m + 1) * p[k]) / z;
        for (int n = m + 2; n <= nMax; ++n) {
            k = MagFieldSlot(n, m);
            const double value = x * f1[k] * current - f2[k] * below;
            p[k] = value * rescale;
            dp[k] = (root[n + m] * root[n - m] * (current * rescale) - n * x * p[k]) / z;
            below = current;
            current = value;
        }
    }
}
