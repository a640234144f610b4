// The month names of the calendar page, index 0 = month 1. The English tables are built at
// program start; the Persian ones are fixed slots of 20 UTF-16 characters, NUL-padded.
#pragma once

#include "platform/base/CString.h"

inline constexpr int kMonthNameSlot = 20;

extern const CString GregorianMonthNames[12];
extern const CString SolarMonthNames[12];
extern const CString LunarMonthNames[12];

extern const WCHAR GregorianMonthNamesFa[12][kMonthNameSlot];
// The Solar names keep trailing spaces inside their slots, as the month list shows them.
extern const WCHAR SolarMonthNamesFa[12][kMonthNameSlot];
extern const WCHAR LunarMonthNamesFa[12][kMonthNameSlot];
