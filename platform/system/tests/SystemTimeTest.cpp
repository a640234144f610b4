#include "platform/system/SystemTime.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/COleDateTime.h"
#include "platform/device/tests/DeviceFixture.h"
#include "platform/system/DeviceFiles.h"
#include "platform/system/TimeZoneRules.h"

using tavim::system::TimeZoneRules;
using tavim::system::ZoneRuleString;

namespace {

class SystemTimeTest : public tavim::testing::DeviceFixture {
  protected:
    void At(const std::string& clock, const std::string& zone) {
        MakeDevice({{"TAVIM_DEVICE_CLOCK", clock}, {"TAVIM_DEVICE_TZ", zone}});
    }
};

std::string Text(const SYSTEMTIME& t) {
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d w%d", t.wYear, t.wMonth,
                  t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds, t.wDayOfWeek);
    return text;
}

}  // namespace

TEST_F(SystemTimeTest, UtcAndLocalTimeFromTheDeviceClockAndZone) {
    struct Case {
        const char* clock;
        const char* zone;
        const char* utc;
        const char* local;
        LONG bias;
        LONG daylightBias;
        DWORD id;
    };
    const Case cases[] = {
        // Tehran kept daylight time in 2010 (+4:30) and keeps none now.
        {"2010-06-21T08:00:00Z", "Asia/Tehran", "2010-06-21 08:00:00.000 w1",
         "2010-06-21 12:30:00.000 w1", -210, -60, TIME_ZONE_ID_DAYLIGHT},
        {"2025-06-21T08:00:00Z", "Asia/Tehran", "2025-06-21 08:00:00.000 w6",
         "2025-06-21 11:30:00.000 w6", -210, 0, TIME_ZONE_ID_UNKNOWN},
        {"2010-01-10T23:45:09Z", "Asia/Kolkata", "2010-01-10 23:45:09.000 w0",
         "2010-01-11 05:15:09.000 w1", -330, 0, TIME_ZONE_ID_UNKNOWN},
        // Past the zone file's table, the zone's yearly rule answers.
        {"2050-07-01T12:00:00Z", "America/New_York", "2050-07-01 12:00:00.000 w5",
         "2050-07-01 08:00:00.000 w5", 300, -60, TIME_ZONE_ID_DAYLIGHT},
        {"2050-01-15T12:00:00Z", "America/New_York", "2050-01-15 12:00:00.000 w6",
         "2050-01-15 07:00:00.000 w6", 300, -60, TIME_ZONE_ID_STANDARD},
        {"2050-01-15T12:00:00Z", "Australia/Sydney", "2050-01-15 12:00:00.000 w6",
         "2050-01-15 23:00:00.000 w6", -600, -60, TIME_ZONE_ID_DAYLIGHT},
        {"2050-07-15T12:00:00Z", "Australia/Sydney", "2050-07-15 12:00:00.000 w5",
         "2050-07-15 22:00:00.000 w5", -600, -60, TIME_ZONE_ID_STANDARD},
        {"1970-01-01T00:00:00Z", "UTC", "1970-01-01 00:00:00.000 w4", "1970-01-01 00:00:00.000 w4",
         0, 0, TIME_ZONE_ID_UNKNOWN},
        {"1960-12-31T23:59:59Z", "America/St_Johns", "1960-12-31 23:59:59.000 w6",
         "1960-12-31 20:29:59.000 w6", 210, -60, TIME_ZONE_ID_STANDARD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.clock);
        At(c.clock, c.zone);
        SYSTEMTIME utc{}, local{};
        GetSystemTime(&utc);
        GetLocalTime(&local);
        EXPECT_EQ(Text(utc), c.utc);
        EXPECT_EQ(Text(local), c.local);
        TIME_ZONE_INFORMATION info{};
        EXPECT_EQ(GetTimeZoneInformation(&info), c.id);
        EXPECT_EQ(info.Bias, c.bias);
        EXPECT_EQ(info.DaylightBias, c.daylightBias);
    }
}

TEST_F(SystemTimeTest, TheYearlyRuleGivesTheDaylightDates) {
    At("2050-01-15T12:00:00Z", "America/New_York");
    TIME_ZONE_INFORMATION info{};
    GetTimeZoneInformation(&info);
    EXPECT_EQ(std::u16string(info.StandardName), u"EST");
    EXPECT_EQ(std::u16string(info.DaylightName), u"EDT");
    EXPECT_EQ(info.DaylightDate.wMonth, 3);  // second Sunday of March, 2:00
    EXPECT_EQ(info.DaylightDate.wDay, 2);
    EXPECT_EQ(info.DaylightDate.wDayOfWeek, 0);
    EXPECT_EQ(info.DaylightDate.wHour, 2);
    EXPECT_EQ(info.StandardDate.wMonth, 11);  // first Sunday of November
    EXPECT_EQ(info.StandardDate.wDay, 1);
}

TEST_F(SystemTimeTest, OffsetClockAndTheInstalledDateTimeClock) {
    At("+1d", "UTC");
    const auto hostNow = std::chrono::system_clock::now();
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    const auto hostTomorrow =
        std::chrono::system_clock::to_time_t(hostNow + std::chrono::hours(24));
    std::tm expected{};
    gmtime_r(&hostTomorrow, &expected);
    EXPECT_EQ(utc.wYear, expected.tm_year + 1900);
    EXPECT_EQ(utc.wDay, expected.tm_mday);

    At("2010-06-21T08:00:00Z", "Asia/Tehran");
    const COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(now.GetYear(), 2010);
    EXPECT_EQ(now.GetHour(), 12);
    EXPECT_EQ(now.GetMinute(), 30);
}

TEST_F(SystemTimeTest, AClockSetOnTheDeviceHoldsForEveryProcess) {
    At("2010-06-21T08:00:00Z", "UTC");
    auto& state = tavim::device::Device::Current()->State();
    const std::int64_t newYear = 1262304000LL * 1'000'000;  // 2010-01-01T00:00:00Z
    state.SetClockOverride(tavim::device::ClockOverride{newYear, 0, true});
    // Another process of the device reads the same state file.
    tavim::device::DeviceState other(Root() / "state", u"\\Program Files\\other.exe");
    ASSERT_TRUE(other.GetClockOverride().has_value());
    EXPECT_EQ(other.GetClockOverride()->utcMicros, newYear);
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    EXPECT_EQ(Text(utc), "2010-01-01 00:00:00.000 w5");
    state.SetClockOverride(std::nullopt);
    GetSystemTime(&utc);
    EXPECT_EQ(Text(utc), "2010-06-21 08:00:00.000 w1");
}

TEST(TimeZoneRules, RuleStrings) {
    const auto tehran = ZoneRuleString::Parse("<+0330>-3:30");
    ASSERT_TRUE(tehran);
    EXPECT_EQ(tehran->standardName, "+0330");
    EXPECT_EQ(tehran->standardOffset, 12600);
    EXPECT_FALSE(tehran->daylightName);
    const auto chile = ZoneRuleString::Parse("<-04>4<-03>,M9.1.6/24,M4.1.6/24");
    ASSERT_TRUE(chile);
    EXPECT_EQ(chile->daylightOffset, -10800);
    EXPECT_EQ(chile->start.timeOfDay, 86400);
    const auto custom = ZoneRuleString::Parse("ABC-2XYZ-3,J60/-1,300/25");
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->start.kind, tavim::system::ZoneDateRule::Kind::julianNoLeap);
    EXPECT_EQ(custom->start.timeOfDay, -3600);
    EXPECT_EQ(custom->end.day, 300);
    for (const char* bad : {"", "AB5", "EST", "EST5EDT,M13.1.0,M11.1.0", "EST5EDT,M3.2.0", "<+03",
                            "EST99", "EST5EDT,M3.6.0,M11.1.0", "EST5:99"}) {
        EXPECT_FALSE(ZoneRuleString::Parse(bad)) << bad;
    }
}

TEST(TimeZoneRules, BrokenZoneFilesAreRefused) {
    const std::filesystem::path file = "/usr/share/zoneinfo/America/New_York";
    std::string good(std::filesystem::file_size(file), '\0');
    std::ifstream(file, std::ios::binary)
        .read(good.data(), static_cast<std::streamsize>(good.size()));
    ASSERT_TRUE(TimeZoneRules::FromBytes(good));
    EXPECT_FALSE(TimeZoneRules::FromBytes(""));
    EXPECT_FALSE(TimeZoneRules::FromBytes("TZif2 not really a zone file at all, just words....."));
    for (std::size_t cut = 0; cut < good.size(); cut += 97) {
        const auto rules = TimeZoneRules::FromBytes(std::string_view(good).substr(0, cut));
        if (rules) {
            (void)rules->At(0);  // what was read must still answer
        }
    }
    std::string flipped = good;
    for (std::size_t i = 20; i < flipped.size(); i += 13) {
        flipped[i] = static_cast<char>(~flipped[i]);
        if (const auto rules = TimeZoneRules::FromBytes(flipped)) {
            (void)rules->At(1'000'000'000);
            (void)rules->StandardOffsetAt(-1'000'000'000);
        }
    }
}

TEST_F(SystemTimeTest, DeviceFilesStayInTheStorage) {
    const auto storage = Root() / "storage";
    EXPECT_EQ(tavim::system::DeviceFile(u"\\Windows\\data.bin"),
              std::filesystem::canonical(storage) / "Windows" / "data.bin");
    std::ofstream(tavim::system::DeviceFile(u"\\..\\..\\escape.txt")) << "x";
    EXPECT_FALSE(std::filesystem::exists(Root() / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "escape.txt"));
    EXPECT_TRUE(std::filesystem::exists(storage / "escape.txt"));
    EXPECT_TRUE(tavim::system::DeviceFile(u"\\a|b").empty());
}
