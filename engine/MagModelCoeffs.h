// One set of Gauss coefficients of the geomagnetic model with their secular variation.
#pragma once

#include <memory>

// The model's degree and order; the system never builds a model of another degree.
inline constexpr int kMagFieldMaxDegree = 12;
// Slots of every coefficient array: degree n, order m lives in slot n(n + 1)/2 + m; slot 0 and
// the order-0 slots of the h arrays hold 0.
inline constexpr int kMagFieldSlotCount = (kMagFieldMaxDegree + 1) * (kMagFieldMaxDegree + 2) / 2;

// Slot of degree n and order m (0 <= m <= n <= 12).
constexpr int MagFieldSlot(int n, int m) {
    return n * (n + 1) / 2 + m;
}

struct MagModelCoeffs {
    double editionDate = 0.0;            // never set nor read; 0
    double epoch = 0.0;                  // the model's base time, decimal years (2010.0)
    char modelName[20] = {};             // NUL-terminated ASCII name ("WMM-2010")
    std::unique_ptr<double[]> mainG;     // g(n, m), nT; kMagFieldSlotCount slots
    std::unique_ptr<double[]> mainH;     // h(n, m), nT
    std::unique_ptr<double[]> secularG;  // dg(n, m)/dt, nT per year
    std::unique_ptr<double[]> secularH;  // dh(n, m)/dt, nT per year
    int maxDegree = 0;                   // highest degree of the main field (12)
    int maxDegreeSecular = 0;            // highest degree of the secular variation (12)
    int secularUsed = 0;  // 1 once the secular sums ran on this set; nothing reads it
};
