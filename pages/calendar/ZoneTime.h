// The current date and time at a time zone given in hours east of UTC, from the UTC clock,
// carried across the ends of days, months and years by hand. Seconds are dropped.
#pragma once

#include "platform/base/COleDateTime.h"
#include "platform/system/SystemTime.h"

// utc: the UTC time; zoneHours: -12 to +13 in half hours (the half hour counts toward zero).
COleDateTime ZoneTimeFromUtc(const SYSTEMTIME& utc, double zoneHours);
