// A 128-bit binary floating value (IEEE binary128: sign, 15-bit exponent, 112-bit mantissa) with
// just the operations the sidereal time needs. Its polynomial reaches about a million degrees
// for today's dates and only the fraction of a turn survives, so double precision would lose
// the last digits. No checks: the values used stay far from overflow.
#pragma once

class Float128 {
  public:
    // Exact: every double is a binary128 value.
    explicit Float128(double value) noexcept : value_(value) {}

    friend Float128 operator+(Float128 a, Float128 b) noexcept {
        return {Raw{}, a.value_ + b.value_};
    }
    friend Float128 operator-(Float128 a, Float128 b) noexcept {
        return {Raw{}, a.value_ - b.value_};
    }
    friend Float128 operator*(Float128 a, Float128 b) noexcept {
        return {Raw{}, a.value_ * b.value_};
    }

    // The largest whole number not greater than the value.
    Float128 Floor() const noexcept;
    // Rounded to the nearest double.
    double ToDouble() const noexcept { return static_cast<double>(value_); }

  private:
    struct Raw {};
    Float128(Raw, __float128 value) noexcept : value_(value) {}

    __float128 value_;
};
