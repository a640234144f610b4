#include "engine/PrayerEngine.h"

#include <cmath>

#include "engine/AngleMath.h"
#include "engine/JulianDay.h"
#include "engine/RiseTransitSet.h"
#include "engine/SiderealTime.h"
#include "engine/SolarPosition.h"
#include "engine/TimeText.h"
#include "engine/Twilight.h"

CString PrayerTimes[kPrayerTimesCount];

namespace {

constexpr double kSunriseAltitude = -0.833333333333333;
constexpr double kMaghribDepression = 4.8;
// The Isha altitude that stands for "1.5 hours after sunset"; the Sun always stays above it.
constexpr double kIshaAfterSunset = -90;
constexpr double kIshaDelayHours = 1.5;

constexpr const WCHAR* kPlainMark = u"  ";
constexpr const WCHAR* kNextDayMark = u" N";
constexpr const WCHAR* kEstimateMark = u" *";
constexpr const WCHAR* kNextDayNote = u"N - Next day";
constexpr const WCHAR* kEstimateNote = u"* - Based on \n    Presumption";

struct MethodAngles {
    double fajr;  // altitude, degrees
    double isha;  // altitude, degrees, or kIshaAfterSunset
};

MethodAngles AnglesOf(int method, double tzHours) {
    switch (method) {
        case kIsna:
            return {-15, -15};
        case kMuslimWorldLeague:
            return {-18, -17};
        case kUmmAlQura:
            return {-19, kIshaAfterSunset};
        case kEgyptianSurvey:
            return {-19.5, -17.5};
        case kKarachi:
            return {-18, -18};
        default:  // kShiaIthnaAshari, and every code outside 4 to 9
            return {tzHours == 3.5 || tzHours == 4.5 ? -17.7 : -18, -4.5};
    }
}

// The times in the order of their marks, which the high-latitude table sets as suffixes of
// this order: a time that falls after the clock's midnight takes every later time with it.
enum TimeIndex { kFajr, kSunrise, kNoon, kAsr, kSunset, kMaghrib, kIsha, kMidnight, kTimes };

void MarkNextDayFrom(bool (&nextDay)[kTimes], int first) {
    for (int i = first; i < kTimes; ++i) {
        nextDay[i] = true;
    }
}

const WCHAR* Mark(bool nextDay) {
    return nextDay ? kNextDayMark : kPlainMark;
}

}  // namespace

CString* PrayerEngine::Compute(int year, int month, int day, double tzHours, double longitude,
                               double latitude, PrayerMethod method) {
    const double j = JulianDay(month, day, year, 0, 0, 0);
    const SolarCoordinates sun = SolarPosition(j);
    const MethodAngles angles = AnglesOf(method % 100, tzHours);
    const double shadowFactor = method > kHanafiAsr ? 2 : 1;
    const double west = -longitude;

    // One sidereal time serves the three altitudes of the date.
    const double theta0 = SiderealTime(std::floor(j) + 0.5, 0);
    const SunEvents sunEvents = RiseTransitSetAt(theta0, latitude, west, tzHours, kSunriseAltitude,
                                                 sun.rightAscension, sun.declination);
    const SunEvents fajrEvents = RiseTransitSetAt(theta0, latitude, west, tzHours, angles.fajr,
                                                  sun.rightAscension, sun.declination);
    SunEvents ishaEvents = RiseTransitSetAt(theta0, latitude, west, tzHours, angles.isha,
                                            sun.rightAscension, sun.declination);
    if (angles.isha == kIshaAfterSunset) {
        ishaEvents.set = sunEvents.set + kIshaDelayHours;
    }

    // The equation of time jumps by a day just after the March equinox; undo that.
    double equation = sun.equationOfTime;
    if (equation > 11) {
        equation -= 24;
    }
    // Noon, Asr and Maghrib are not wrapped into the clock: the comparisons below rely on it.
    const double noon = 12 + tzHours + west / 15 - equation;
    const double asr = noon + AsrHourAngle(latitude, sun.declination, shadowFactor);
    const double sunrise = sunEvents.rise;
    const double sunset = sunEvents.set;
    double fajr = fajrEvents.rise;
    double isha = ishaEvents.set;
    double maghrib = noon + DepressionHourAngle(kMaghribDepression, latitude, sun.declination);
    double midnight = (24 - sunset + fajr) / 2 + sunset;

    bool nextDay[kTimes] = {};
    const WCHAR* nextDayNote = u"";
    const WCHAR* estimateNote = u"";
    const WCHAR* fajrEstimate = u"";
    const WCHAR* ishaEstimate = u"";

    if (!IsNoTime(fajr) && !IsNoTime(isha)) {
        if (isha > 24) {
            nextDay[kIsha] = true;
            nextDayNote = kNextDayNote;
        }
        if (midnight > 24) {
            nextDay[kMidnight] = true;
            nextDayNote = kNextDayNote;
        }
    } else {
        // The Sun does not sink to the Fajr or Isha angle: both take their share of the night.
        nextDayNote = kNextDayNote;
        estimateNote = kEstimateNote;
        fajrEstimate = kEstimateMark;
        ishaEstimate = kEstimateMark;
        const double fajrPortion = NightPortion(angles.fajr, sunrise, sunset);
        const double ishaPortion = NightPortion(angles.isha, sunrise, sunset);
        // The first time that falls after the clock's midnight, and every later one, are
        // marked; sunrise and sunset are on the clock, noon, Asr and Maghrib are not.
        const bool sunriseAfterMidnight = sunset > sunrise && sunrise < fajrPortion;
        if (sunriseAfterMidnight) {
            MarkNextDayFrom(nextDay, kSunrise);
        } else if (sunrise > noon) {
            MarkNextDayFrom(nextDay, kNoon);
        } else if (noon > asr) {
            MarkNextDayFrom(nextDay, kAsr);
        } else if (asr > sunset) {
            MarkNextDayFrom(nextDay, kSunset);
        } else if (sunset > maghrib) {
            MarkNextDayFrom(nextDay, kMaghrib);
        } else if (sunrise < sunset && sunset + fajrPortion > 24) {
            MarkNextDayFrom(nextDay, kIsha);
        } else if (sunset + fajrPortion > midnight) {
            MarkNextDayFrom(nextDay, kMidnight);
        }
        fajr = sunrise - fajrPortion + (sunriseAfterMidnight ? 24 : 0);
        isha = angles.isha == kIshaAfterSunset ? sunset + kIshaDelayHours : sunset + ishaPortion;
        // Halfway between sunset and the next estimated Fajr, the first one after sunset.
        double night = fajr - sunset;
        night -= 24 * std::floor(night / 24);
        midnight = sunset + night / 2;
    }

    const WCHAR* maghribEstimate = u"";
    if (IsNoTime(maghrib)) {
        // The Sun does not reach Maghrib's depression: Maghrib is Isha.
        maghrib = isha;
        maghribEstimate = kEstimateMark;
        if (nextDay[kIsha]) {
            nextDay[kMaghrib] = true;
            nextDayNote = kNextDayNote;
        }
    } else if (maghrib > 24) {
        nextDay[kMaghrib] = true;
        nextDayNote = kNextDayNote;
    }

    CString* const times = PrayerTimes;
    // Each entry is refilled in place, so after the first call no string allocates.
    const auto write = [&](int entry, double hours, bool nextDayMark, const WCHAR* estimateMark) {
        CString& text = times[entry];
        text.Empty();
        AppendTimeText(text, hours, 0);
        text += Mark(nextDayMark);
        text += estimateMark;
    };
    if (IsNoTime(sunrise)) {
        // The Sun neither rises nor sets: only noon and Asr are given.
        midnight = 1000;
        nextDayNote = u"";
        estimateNote = u"";
        for (bool& mark : nextDay) {
            mark = false;
        }
        times[kFajrEntry] = kNoTimeText;
        times[kMaghribEntry] = kNoTimeText;
        times[kIshaEntry] = kNoTimeText;
    } else {
        write(kFajrEntry, fajr, nextDay[kFajr], fajrEstimate);
        write(kMaghribEntry, maghrib, nextDay[kMaghrib], maghribEstimate);
        write(kIshaEntry, isha, nextDay[kIsha], ishaEstimate);
    }
    write(kSunriseEntry, sunrise, nextDay[kSunrise], u"");
    write(kNoonEntry, noon, nextDay[kNoon], u"");
    write(kAsrEntry, asr, nextDay[kAsr], u"");
    write(kSunsetEntry, sunset, nextDay[kSunset], u"");
    write(kMidnightEntry, midnight, nextDay[kMidnight], u"");
    times[kNextDayNoteEntry] = nextDayNote;
    times[kEstimateNoteEntry] = estimateNote;
    return times;
}

double PrayerEngine::BearingToPoint(double longitude, double latitude, double targetLatitude,
                                    double targetLongitude, double addDegrees) noexcept {
    const double dL = DegToRad(longitude - targetLongitude);
    const double phi = DegToRad(latitude);
    const double phiT = DegToRad(targetLatitude);
    double q =
        AtanDegrees(std::sin(dL), std::cos(dL) * std::sin(phi) - std::tan(phiT) * std::cos(phi));
    if (q < 0) {
        q += 360;
    }
    q = q + 180 + addDegrees;
    q *= kOneOver360;
    return (q - std::floor(q)) * 360;
}

double PrayerEngine::AsrHourAngle(double latitude, double declination,
                                  double shadowFactor) noexcept {
    const double d = std::fabs(latitude - declination);
    const double a = std::atan(1 / (shadowFactor + std::tan(DegToRad(d))));
    const double phi = DegToRad(latitude);
    const double delta = DegToRad(declination);
    const double cosH =
        (std::sin(a) - std::sin(phi) * std::sin(delta)) / (std::cos(phi) * std::cos(delta));
    return RadToDeg(std::acos(cosH)) / 15;
}

CString PrayerEngine::HourPartText(double hours, int part) {
    const double sign = hours >= 0 ? 1 : 0;
    const double v = std::fabs(hours) + 0.008333;  // about half a minute: rounds the minutes
    const double hh = std::floor(v);
    const double mm = std::floor((v - hh) * 60);
    switch (part) {
        case 0:
            return TwoDigitText(IntegerText(hh));
        case 1:
            return TwoDigitText(IntegerText(mm));
        case 2:
            return IntegerText(sign);
        default:
            return CString(u"___");
    }
}
