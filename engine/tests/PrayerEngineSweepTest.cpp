// What must hold for every place, day and method, whatever the formulas give.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/PrayerEngine.h"

namespace {

using Texts = std::array<std::string, kPrayerTimesCount>;

const std::string kNoTime = "-------";
const std::string kNextDayNote = "N - Next day";
const std::string kEstimateNote = "* - Based on \n    Presumption";

Texts ComputeTexts(int year, int month, int day, double tz, double lon, double lat, int method) {
    PrayerEngine engine;
    const CString* times = engine.Compute(year, month, day, tz, lon, lat, method);
    Texts texts;
    for (int i = 0; i < kPrayerTimesCount; ++i) {
        texts[i] = times[i].ToUtf8();
    }
    return texts;
}

// One entry of 0 to 7 taken apart: a clock time or "-------", a mark, maybe " *".
struct TimeEntry {
    std::optional<double> hours;  // empty for "-------"
    bool nextDay = false;
    bool estimate = false;
};

std::optional<int> TwoDigits(const std::string& s, std::size_t at, int limit) {
    if (!std::isdigit(static_cast<unsigned char>(s[at])) ||
        !std::isdigit(static_cast<unsigned char>(s[at + 1]))) {
        return std::nullopt;
    }
    const int value = (s[at] - '0') * 10 + (s[at + 1] - '0');
    return value < limit ? std::optional<int>(value) : std::nullopt;
}

std::optional<TimeEntry> ParseEntry(const std::string& text) {
    TimeEntry entry;
    if (text.starts_with(kNoTime)) {
        const std::string rest = text.substr(kNoTime.size());
        if (rest != "  " && rest != " N" && rest != "   *" && rest != " N *") {
            return std::nullopt;
        }
        entry.nextDay = rest[1] == 'N';
        entry.estimate = rest.size() == 4;
        return entry;
    }
    if (text.size() != 10 && text.size() != 12) {
        return std::nullopt;
    }
    const std::string core = text.substr(0, 8);
    const auto hh = TwoDigits(core, 0, 24);
    const auto mm = TwoDigits(core, 3, 60);
    const auto ss = TwoDigits(core, 6, 60);
    if (!hh || !mm || !ss || core[2] != ':' || core[5] != ':') {
        return std::nullopt;
    }
    entry.hours = *hh + *mm / 60.0 + *ss / 3600.0;
    const std::string mark = text.substr(8, 2);
    if (mark != "  " && mark != " N") {
        return std::nullopt;
    }
    entry.nextDay = mark == " N";
    if (text.size() == 12) {
        if (text.substr(10) != " *") {
            return std::nullopt;
        }
        entry.estimate = true;
    }
    return entry;
}

// Hours from `from` forward to `to` on the clock, 0 to 24.
double ClockGap(double from, double to) {
    const double gap = to - from;
    return gap - 24 * std::floor(gap / 24);
}

void CheckInvariants(const Texts& t) {
    const bool polar = t[kSunriseEntry] == kNoTime + "  ";
    if (polar) {
        // Only noon and Asr are given, without marks or notes.
        for (int i : {kFajrEntry, kMaghribEntry, kIshaEntry}) {
            EXPECT_EQ(t[i], kNoTime) << i;
        }
        for (int i : {kSunsetEntry, kMidnightEntry}) {
            EXPECT_EQ(t[i], kNoTime + "  ") << i;
        }
        for (int i : {kNoonEntry, kAsrEntry}) {
            const auto entry = ParseEntry(t[i]);
            ASSERT_TRUE(entry) << i << " [" << t[i] << "]";
            EXPECT_FALSE(entry->nextDay || entry->estimate) << i;
        }
        EXPECT_TRUE(ParseEntry(t[kNoonEntry])->hours) << t[kNoonEntry];
        EXPECT_EQ(t[kNextDayNoteEntry], "");
        EXPECT_EQ(t[kEstimateNoteEntry], "");
        return;
    }

    std::array<TimeEntry, 8> e;
    for (int i = 0; i < 8; ++i) {
        const auto entry = ParseEntry(t[i]);
        ASSERT_TRUE(entry) << i << " [" << t[i] << "]";
        e[i] = *entry;
        // With sunrise and sunset every time but Asr is computable.
        if (i != kAsrEntry) {
            EXPECT_TRUE(e[i].hours) << i << " [" << t[i] << "]";
        }
    }
    ASSERT_TRUE(t[kNextDayNoteEntry] == "" || t[kNextDayNoteEntry] == kNextDayNote);
    ASSERT_TRUE(t[kEstimateNoteEntry] == "" || t[kEstimateNoteEntry] == kEstimateNote);
    const bool estimate = !t[kEstimateNoteEntry].empty();
    const bool nextDayNote = !t[kNextDayNoteEntry].empty();

    // The estimate concerns Fajr and Isha together, and Maghrib only as Isha's copy.
    EXPECT_EQ(e[kFajrEntry].estimate, estimate);
    EXPECT_EQ(e[kIshaEntry].estimate, estimate);
    for (int i : {kSunriseEntry, kNoonEntry, kAsrEntry, kSunsetEntry, kMidnightEntry}) {
        EXPECT_FALSE(e[i].estimate) << i;
    }
    if (e[kMaghribEntry].estimate) {
        EXPECT_TRUE(estimate);
        EXPECT_EQ(t[kMaghribEntry], t[kIshaEntry]);
    }

    // Every next-day mark is explained by the note; the note stands alone only with the estimate.
    EXPECT_FALSE(e[kFajrEntry].nextDay);
    bool anyNextDay = false;
    for (const auto& entry : e) {
        anyNextDay = anyNextDay || entry.nextDay;
    }
    if (anyNextDay || estimate) {
        EXPECT_TRUE(nextDayNote);
    }
    if (nextDayNote && !estimate) {
        EXPECT_TRUE(anyNextDay);
    }

    // Midnight under the estimate: halfway from sunset to the next estimated Fajr.
    if (estimate) {
        const double sunset = *e[kSunsetEntry].hours;
        const double expected = sunset + ClockGap(sunset, *e[kFajrEntry].hours) / 2;
        const double off = ClockGap(expected, *e[kMidnightEntry].hours);
        EXPECT_LT(std::min(off, 24 - off), 2.5 / 3600) << t[kMidnightEntry];
    }
}

struct Place {
    const char* name;
    double longitude, latitude, tzHours;
};

// Every latitude band, both hemispheres, and clocks far from the Sun's.
const Place kPlaces[] = {
    {"Singapore", 103.8198, 1.3521, 8},     {"Mecca", 39.8262, 21.4225, 3},
    {"Nukualofa", -175.2018, -21.1394, 13}, {"Honolulu", -157.8583, 21.3069, -10},
    {"Tehran", 51.4231, 35.6961, 3.5},      {"Sydney", 151.2093, -33.8688, 10},
    {"Madrid", -3.7038, 40.4168, 2},        {"London", -0.1278, 51.5074, 1},
    {"Ushuaia", -68.3030, -54.8019, -3},    {"Reykjavik", -21.9426, 64.1466, 0},
    {"Tromso", 18.9553, 69.6492, 1},        {"Longyearbyen", 15.6356, 78.2232, 1},
    {"McMurdo", 166.6863, -77.8419, 12},    {"NorthPole", 0, 90, 0},
};

const int kMethods[] = {4, 5, 6, 7, 8, 9, 104, 105, 106, 107, 108, 109};

struct Call {
    int year, month, day;
    double tz, lon, lat;
    int method;
};

TEST(PrayerEngineSweep, EveryDayOfALeapYearInEveryBand) {
    constexpr int kDaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<Call> calls;
    for (const Place& place : kPlaces) {
        for (int method : kMethods) {
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= kDaysInMonth[month - 1]; ++day) {
                    calls.push_back(
                        {2012, month, day, place.tzHours, place.longitude, place.latitude, method});
                }
            }
        }
    }
    std::vector<Texts> results;
    results.reserve(calls.size());
    for (const Call& c : calls) {
        results.push_back(ComputeTexts(c.year, c.month, c.day, c.tz, c.lon, c.lat, c.method));
        SCOPED_TRACE(testing::Message() << c.lon << "," << c.lat << " " << c.year << "-" << c.month
                                        << "-" << c.day << " method " << c.method);
        CheckInvariants(results.back());
        if (HasFailure()) {
            return;  // one report is enough
        }
    }
    // Nothing survives from an earlier call: the same day in the reverse order of calls (after
    // polar, estimated and plain days alike) gives the same ten texts.
    for (std::size_t i = calls.size(); i-- > 0;) {
        const Call& c = calls[i];
        ASSERT_EQ(ComputeTexts(c.year, c.month, c.day, c.tz, c.lon, c.lat, c.method), results[i])
            << c.lon << "," << c.lat << " " << c.month << "-" << c.day << " method " << c.method;
    }
}

TEST(PrayerEngine, MethodCodeOutsideTheTableComputesTheDefaultMethod) {
    const auto plain = ComputeTexts(2010, 6, 21, 4.5, 51.4231, 35.6961, kShiaIthnaAshari);
    const auto hanafi = ComputeTexts(2010, 6, 21, 4.5, 51.4231, 35.6961, 104);
    ASSERT_NE(plain, hanafi);
    for (int code : {0, 3, 10, 99, 100, -1, -4, -107, INT_MIN}) {
        EXPECT_EQ(ComputeTexts(2010, 6, 21, 4.5, 51.4231, 35.6961, code), plain) << code;
    }
    for (int code : {101, 150, 1003, INT_MAX}) {
        EXPECT_EQ(ComputeTexts(2010, 6, 21, 4.5, 51.4231, 35.6961, code), hanafi) << code;
    }
}

TEST(PrayerEngine, MidnightUnderTheEstimateIsHalfwayFromSunsetToTheNextFajr) {
    struct Case {
        const char* name;
        double tz, lon, lat;
        int method;
        const char* sunset;
        const char* fajr;
        const char* midnight;
    };
    const Case cases[] = {
        // Fajr on the clock's next day, Midnight still before the clock's midnight.
        {"London", 1, -0.1278, 51.5074, 6, "21:21:21  ", "02:30:30   *", "23:55:56  "},
        // Midnight after the clock's midnight.
        {"Helsinki", 3, 24.9384, 60.1699, 6, "22:49:52  ", "02:22:44   *", "00:36:18 N"},
        {"Moscow", 4, 37.6173, 55.7558, 7, "22:17:56  ", "02:42:04   *", "00:30:00 N"},
        // Sunset itself after the clock's midnight.
        {"Reykjavik", 0, -21.9426, 64.1466, 6, "00:03:48 N", "02:03:41   *", "01:03:45 N"},
        // Sunrise after the clock's midnight: this Fajr is on the date, the rest on the next
        // day, Midnight halfway to the next day's Fajr.
        {"West of its zone", -2, 0, 60, 6, "19:27:39 N", "23:03:16   *", "21:15:28 N"},
    };
    for (const auto& c : cases) {
        const auto t = ComputeTexts(2010, 6, 21, c.tz, c.lon, c.lat, c.method);
        EXPECT_EQ(t[kSunsetEntry], c.sunset) << c.name;
        EXPECT_EQ(t[kFajrEntry], c.fajr) << c.name;
        EXPECT_EQ(t[kMidnightEntry], c.midnight) << c.name;
    }
}

}  // namespace
