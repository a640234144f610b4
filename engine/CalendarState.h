// The static storage of the calendar conversions: result records, working values and the
// module's date-time values. It lives for the whole process and starts at zero (the dates at
// the zero date, valid). Only the conversions write it; tests may read it.
#pragma once

#include "engine/CalendarDate.h"
#include "platform/base/COleDateTime.h"

namespace calendar_state {

// A Solar conversion's working values: the day of the year of its last call (as the function
// counts it) and the date of its last call that matched a row of the rule.
struct ConversionWork {
    int dayOfYear = 0;
    int year = 0;
    int month = 0;
    int day = 0;
};

// The mean Lunar variant's intermediates of its last call.
struct MeanLunarWork {
    double days = 0.0;              // whole days since the epoch
    double years = 0.0;             // mean years elapsed
    double months = 0.0;            // mean months elapsed in the current year
    double dayOfMonth = 0.0;        // days elapsed in the current month
    double dayOfMonthBefore = 0.0;  // the same for the day before
};

// Result records.
extern CalendarDate s_gregorianResult;  // SolarToGregorian
extern CalendarDate s_solarResult;      // GregorianToSolar
extern CalendarDate s_lunarResult;      // the three Lunar conversions

// Working values.
extern ConversionWork s_solarToGregorianWork;
extern ConversionWork s_gregorianToSolarWork;
extern MeanLunarWork s_meanLunarWork;

// The module's date-time values, in the order the module defines them.
extern COleDateTime s_spareDate1;            // never read
extern COleDateTime s_spareDate2;            // never read
extern COleDateTime s_gregorianToSolarDate;  // GregorianToSolar's argument at midnight
extern COleDateTime s_meanLunarEpoch;        // 15 July 622, set by each mean Lunar call
extern COleDateTime s_spareDate3;            // never read

}  // namespace calendar_state
