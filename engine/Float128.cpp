#include "engine/Float128.h"

#include <quadmath.h>

Float128 Float128::Floor() const noexcept {
    return {Raw{}, floorq(value_)};
}
