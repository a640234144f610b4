// A 128-bit binary floating value (IEEE binary128: sign, 15-bit exponent, 112-bit mantissa).
// The sidereal time needs it: its polynomial reaches about a million degrees for today's dates,
// and only the fraction of a turn survives, so double precision would lose the last digits.
#pragma once

class Float128 {
  public:
    Float128() = default;
    explicit Float128(double value) noexcept : value_(value) {}

    friend Float128 operator+(Float128 a, Float128 b) noexcept { return Raw(a.value_ + b.value_); }
    friend Float128 operator-(Float128 a, Float128 b) noexcept { return Raw(a.value_ - b.value_); }
    friend Float128 operator*(Float128 a, Float128 b) noexcept { return Raw(a.value_ * b.value_); }

    // The largest whole number not greater than the value.
    Float128 Floor() const noexcept;
    // Rounded to the nearest double.
    double ToDouble() const noexcept { return static_cast<double>(value_); }

  private:
    static Float128 Raw(__float128 value) noexcept {
        Float128 result;
        result.value_ = value;
        return result;
    }

    __float128 value_ = 0;
};
