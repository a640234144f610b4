// Clock times as text: "hh:mm:ss", or "-------" for a time that cannot be computed.
#pragma once

#include "platform/base/CString.h"

// The text shown for a time that is a marker or not a number.
inline constexpr const WCHAR* kNoTimeText = u"-------";

// True when TimeText shows the value as kNoTimeText: not greater than -100 or not less than 100,
// which includes the markers, -1000 and a value that is not a number.
constexpr bool IsNoTime(double hours) noexcept {
    return !(hours > -100) || !(hours < 100);
}

// Two digits each of hours, minutes and seconds joined by ":"; minutes and seconds truncated,
// never rounded. The hours wrap modulo 24 without a mark; a negative value shows as 00:00:00.
// With twelveHour > 0 the hours run 12, 1 ... 11 and " AM" or " PM" follows.
CString TimeText(double hours, int twelveHour);

// Appends TimeText(hours, twelveHour) to `text` without building intermediate strings, so that
// a caller refilling the same strings allocates nothing.
void AppendTimeText(CString& text, double hours, int twelveHour);

// A whole number as decimal text: rounded to no decimals (halves away from zero), "-" in front
// of a negative value, "0" for a value that rounds to nothing. Meant for whole, finite numbers;
// a value that is not finite gives kNoTimeText.
CString IntegerText(double value);

// The text with a leading "0" when it is shorter than two characters.
CString TwoDigitText(const CString& text);
