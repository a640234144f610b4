// Numbers in Persian digits (U+06F0 to U+06F9), written into a caller's buffer so that each page
// can keep its own static buffers.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

inline constexpr WCHAR kPersianZero = 0x06F0;

// Two characters and a NUL into out[0..2]: two digits for 10 to 99, a space and one digit
// below 10. Values outside 0 to 99 are taken modulo 100 (negative ones as 0).
void WritePersianTwoDigits(int n, WCHAR* out) noexcept;

// Into out[0..3] (out[4] is left alone, the caller keeps it NUL): the four digits of 100 to
// 9999 (its last four above); for 0 to 99 only out[2] and out[3] (tens and units), the first
// two keep what they held; a negative n writes nothing.
void WritePersianFourDigits(int n, WCHAR* out) noexcept;

// n in ASCII decimal, without leading zeros.
std::u16string DecimalText(int n);
