// The day's prayer and solar times for a place, a date, a time zone and a method.
#pragma once

#include "platform/base/CString.h"

// The method of computation. Its remainder by 100 selects the method (the PrayerMethodCode
// values, 4 to 9); a code above 100 adds the Hanafi Asr (shadow factor 2 instead of 1). Any other
// remainder is computed as the default method, kShiaIthnaAshari.
using PrayerMethod = int;

enum PrayerMethodCode : int {
    kShiaIthnaAshari = 4,    // Fajr -18 (-17.7 in the zones +3.5 and +4.5), Isha -4.5
    kIsna = 5,               // Fajr -15, Isha -15
    kMuslimWorldLeague = 6,  // Fajr -18, Isha -17
    kUmmAlQura = 7,          // Fajr -19, Isha 1.5 hours after sunset
    kEgyptianSurvey = 8,     // Fajr -19.5, Isha -17.5
    kKarachi = 9,            // Fajr -18, Isha -18
};
inline constexpr int kHanafiAsr = 100;

// The ten entries that PrayerEngine::Compute rewrites on every call, in this order.
enum PrayerTimesEntry : int {
    kFajrEntry,
    kSunriseEntry,
    kNoonEntry,
    kAsrEntry,
    kSunsetEntry,
    kMaghribEntry,
    kIshaEntry,
    kMidnightEntry,
    kNextDayNoteEntry,   // "N - Next day" or empty
    kEstimateNoteEntry,  // "* - Based on \n    Presumption" or empty
    kPrayerTimesCount,
};

// The one array shared by all engines: empty until the first Compute, then the texts of the
// last call. Entries 0 to 7 each hold a time text: "hh:mm:ss" (24-hour clock, truncated to the
// second) or "-------", then a mark, "  " or " N" when the time falls on the next day, then
// " *" for an estimate. When the Sun neither rises nor sets, Fajr, Maghrib and Isha are exactly
// "-------" without a mark.
extern CString PrayerTimes[kPrayerTimesCount];

class PrayerEngine {
  public:
    PrayerEngine() = default;
    virtual ~PrayerEngine() = default;

    // Computes the times of the civil date at the place (longitude east positive, latitude north
    // positive, degrees) for a clock tzHours east of UTC (daylight saving included) and returns
    // PrayerTimes with all ten entries rewritten. The texts stay until the next call: copy them
    // before calling again. Never fails; where the Sun does not reach the Fajr or Isha angle both
    // are estimated from the night's length and marked " *". Not reentrant (one shared array).
    CString* Compute(int year, int month, int day, double tzHours, double longitude,
                     double latitude, PrayerMethod method);

    // The azimuth in degrees, 0 <= result < 360, from north through east, from the place
    // towards the target point, plus addDegrees.
    static double BearingToPoint(double longitude, double latitude, double targetLatitude,
                                 double targetLongitude, double addDegrees) noexcept;

    // The hours from noon to Asr, when a shadow is shadowFactor (1 or 2) times the object's
    // length plus its noon shadow. Not a number when the Sun never sinks that low.
    static double AsrHourAngle(double latitude, double declination, double shadowFactor) noexcept;

    // One field of a signed hour value: `part` 0 gives the whole hours and 1 the minutes of
    // |hours| rounded to the nearest minute, both with two digits; 2 gives "1" for hours >= 0
    // and "0" for negative ones; any other value gives "___".
    static CString HourPartText(double hours, int part);
};
