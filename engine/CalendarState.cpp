#include "engine/CalendarState.h"

namespace calendar_state {

CalendarDate s_gregorianResult;
CalendarDate s_solarResult;
CalendarDate s_lunarResult;

ConversionWork s_solarToGregorianWork;
ConversionWork s_gregorianToSolarWork;
MeanLunarWork s_meanLunarWork;

// Defined in one unit so that they are built in this order at program start.
COleDateTime s_spareDate1;
COleDateTime s_spareDate2;
COleDateTime s_gregorianToSolarDate;
COleDateTime s_meanLunarEpoch;
COleDateTime s_spareDate3;

}  // namespace calendar_state
