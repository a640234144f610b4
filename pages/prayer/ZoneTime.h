// The current date and time at a page's time zone from the system's UTC time.
#pragma once

#include "platform/base/COleDateTime.h"
#include "platform/system/SystemTime.h"

// The UTC time (its seconds dropped) moved by zone hours east, the fraction as minutes, with
// the carry into day, month and year.
COleDateTime ZoneTime(const SYSTEMTIME& utc, double zone);
