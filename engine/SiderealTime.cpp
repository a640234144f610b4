#include "engine/SiderealTime.h"

#include "engine/AngleMath.h"
#include "engine/Float128.h"

double SiderealTime(double julianDay, double westLongitude) noexcept {
    // The double inputs and constants enter as they are, then every step stays in 128 bits.
    const Float128 jd(julianDay);
    const Float128 j2000(2451545.0);
    const Float128 a = (jd + Float128(0.5)).Floor() - j2000;
    const Float128 t = a * Float128(2.7378507871321e-05);
    const Float128 t2 = t * t;
    const Float128 t3 = t2 * t;
    Float128 theta = Float128(280.46061837) + Float128(360.98564736629) * (jd - j2000) +
                     Float128(0.000387933) * t2 - t3 * Float128(2.58331180573495e-08);
    theta = theta - Float128(westLongitude);
    Float128 turns = theta * Float128(kOneOver360);
    turns = turns - turns.Floor();
    return (turns * Float128(360)).ToDouble();
}
