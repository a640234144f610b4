#include "engine/FormatDms.h"

#include <cmath>
#include <cstdio>

void FormatDms(double degrees, int depth, char* out) {
    static constexpr const char* kLabels[] = {"Deg", "Min", "Sec"};
    static constexpr int kMaxDepth = 3;
    // Keeps every unit within int.
    static constexpr double kMaxDegrees = 1e9;
    out[0] = '\0';
    if (!std::isfinite(degrees) || std::fabs(degrees) > kMaxDegrees) {
        return;
    }
    if (depth > kMaxDepth) {
        depth = kMaxDepth;
    }
    double v = degrees;
    int used = 0;
    for (int i = 0; i < depth; ++i) {
        int unit = static_cast<int>(std::trunc(v));
        v = (v - unit) * 60.0;
        if (i == depth - 1 && v >= 30.0) {
            ++unit;
        }
        used += std::snprintf(out + used, kFormatDmsSize - used, "%4d%4s", unit, kLabels[i]);
    }
}
