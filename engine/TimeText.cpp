#include "engine/TimeText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// A whole number 0 to 99: then TwoDigitText(IntegerText(value)) is simply its two digits.
bool IsTwoDigitWhole(double value) {
    return value >= 0 && value < 100 && value == std::floor(value);
}

WCHAR* PutTwoDigits(WCHAR* out, double value) {
    const int whole = static_cast<int>(value);
    *out++ = static_cast<WCHAR>(u'0' + whole / 10);
    *out++ = static_cast<WCHAR>(u'0' + whole % 10);
    return out;
}

}  // namespace

CString TimeText(double hours, int twelveHour) {
    CString text;
    AppendTimeText(text, hours, twelveHour);
    return text;
}

void AppendTimeText(CString& text, double hours, int twelveHour) {
    if (IsNoTime(hours)) {
        text += kNoTimeText;
        return;
    }
    if (hours < 0) {
        hours = 0;
    }
    double hh = std::floor(hours);
    double rest = (hours - hh) * 60;
    hh -= 24 * std::floor(hh / 24);
    const double mm = std::floor(rest);
    rest = (rest - mm) * 60;
    const double ss = std::floor(rest);

    const WCHAR* suffix = u"";
    if (twelveHour > 0) {
        suffix = hh > 11 ? u" PM" : u" AM";
        hh -= 12 * std::floor(hh / 12);
        if (hh < 1) {
            hh = 12;
        }
    }
    if (!IsTwoDigitWhole(hh) || !IsTwoDigitWhole(mm) || !IsTwoDigitWhole(ss)) {
        text += TwoDigitText(IntegerText(hh)) + u":" + TwoDigitText(IntegerText(mm)) + u":" +
                TwoDigitText(IntegerText(ss)) + suffix;
        return;
    }
    // The usual case, written in one piece: "hh:mm:ss" and the suffix.
    WCHAR buffer[12];
    WCHAR* out = PutTwoDigits(buffer, hh);
    *out++ = u':';
    out = PutTwoDigits(out, mm);
    *out++ = u':';
    out = PutTwoDigits(out, ss);
    for (const WCHAR* s = suffix; *s != 0; ++s) {
        *out++ = *s;
    }
    *out = 0;
    text += buffer;
}

CString IntegerText(double value) {
    if (!std::isfinite(value)) {
        return CString(kNoTimeText);
    }
    // Digits of the magnitude rounded to a whole number, as a decimal conversion with no
    // decimals gives them; zero gives no digits at all.
    const double whole = std::round(std::fabs(value));
    std::array<char, 320> digits{};  // room for the largest double's 309 digits
    std::size_t count = 0;
    if (whole != 0) {
        const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), whole,
                                          std::chars_format::fixed, 0);
        count = static_cast<std::size_t>(result.ptr - digits.data());
    }
    CString text;
    if (value < 0) {
        text += u'-';
    }
    if (count == 0) {
        text += u'0';
    }
    for (std::size_t i = 0; i < count; ++i) {
        text += static_cast<WCHAR>(digits[i]);
    }
    return text;
}

CString TwoDigitText(const CString& text) {
    if (text.GetLength() < 2) {
        return CString(u"0") + text;
    }
    return text;
}
