/*
 * Writes numbers as Persian digits, each being kPersianZero plus the digit's value, into caller
 * buffers, and turns numbers into plain ASCII decimal text.
 */
#include "pages/calendar/PersianDigits.h"

#include <string>

namespace {

WCHAR Digit(int d) noexcept {
    return static_cast<WCHAR>(kPersianZero + d);
}

}  // namespace

void WritePersianTwoDigits(int n, WCHAR* out) noexcept {
    // For example 123 writes 23, and -5 writes a space and a zero.
    n = n < 0 ? 0 : n % 100;
    out[0] = n >= 10 ? Digit(n / 10) : WCHAR{u' '};
    out[1] = Digit(n % 10);
    out[2] = 0;
}

void WritePersianFourDigits(int n, WCHAR* out) noexcept {
    if (n < 0) {
        return;
    }
    if (n >= 100) {
        n %= 10000;
        out[0] = Digit(n / 1000);
        out[1] = Digit(n / 100 % 10);
    }
    out[2] = Digit(n / 10 % 10);
    out[3] = Digit(n % 10);
}

std::u16string DecimalText(int n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}
