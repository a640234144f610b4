// Conversions between the Gregorian and the Solar Hejira calendars by a fixed rule: 1 Farvardin
// of Solar year a is 20 March of Gregorian year a + 621 when that year is a leap year, else
// 21 March; a Solar year is a leap year (Esfand has 30 days) exactly when it starts on 20 March.
//
// Each function writes its own static result record and returns a pointer to it; the next call
// of the same function overwrites it. Not reentrant: call from the user-interface thread only.
#pragma once

#include "engine/CalendarDate.h"
#include "platform/base/COleDateTime.h"

// The Gregorian date of Solar Hejira year, month (1 to 12) and day. marchShift 1 counts the
// Solar year from 20 March instead of 21 March; the caller picks it per month (0 first, then 1
// when the unshifted result lies in a leap Gregorian year from March on, or in January to
// 20 March after a leap year). A day of the year that no row of the rule covers (Esfand 30 with
// marchShift 0), a month outside 1 to 12 and a marchShift other than 0 or 1 leave the record as
// the previous call left it. The day is not checked against the month's length.
CalendarDate* SolarToGregorian(int year, int month, int day, int marchShift) noexcept;

// The Solar Hejira date of a Gregorian date; the time of day is ignored. A date that is not
// valid leaves the record as the previous call left it.
CalendarDate* GregorianToSolar(COleDateTime date) noexcept;
