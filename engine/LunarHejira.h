// Conversions from the Gregorian calendar to the Lunar Hejira calendar in three variants.
//
// The three functions share one static result record and return a pointer to it; the next
// call of any of them overwrites it. Not reentrant: call from the user-interface thread only.
// Each takes the date at midnight; the mean variant counts whole days (half a second rounds).
// A date that is not valid gives year 0, month 0 and day 0, which no Lunar date has.
#pragma once

#include "engine/CalendarDate.h"
#include "platform/base/COleDateTime.h"

// The user's choice of Lunar calendar, stored as one digit in the settings. The calendar page
// selects with LunarVariant - 1 (0 to 2).
using LunarVariant = int;
inline constexpr LunarVariant kLunarVariantMean = 1;       // mean lunar months ("Shia")
inline constexpr LunarVariant kLunarVariantTabular = 2;    // 30-year cycle ("Islamic Western")
inline constexpr LunarVariant kLunarVariantUmmAlQura = 3;  // the Umm al-Qura table
inline constexpr LunarVariant kLunarVariantAtStart = kLunarVariantMean;

// Mean lunar months of 354.368754963177 / 12 days counted from 15 July 622 (proleptic
// Gregorian). The first, partial day of a mean month is shown as the last day of the month
// before, so months have 29 or 30 days.
CalendarDate* GregorianToLunarMean(COleDateTime date) noexcept;

// The arithmetic 30-year calendar (leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29) from
// Julian day 1948440. Dates up to 14 October 1582 are read as Julian calendar dates.
CalendarDate* GregorianToLunarTabular(COleDateTime date) noexcept;

// The Umm al-Qura calendar from UmmAlQuraMonthStarts, defined from 14 March 1937 to
// 16 November 2077. Any other date gives year 0, month 0 and day 0 as well: callers test
// month == 0 before naming the month.
CalendarDate* GregorianToLunarUmmAlQura(COleDateTime date) noexcept;

// The integer part of x with a tolerance of 1e-7: ceil(x - 1e-7) for x below -1e-7, else
// floor(x + 1e-7). So 2.99999995 gives 3 and -1.5 gives -1.
double IntPart(double x) noexcept;
