#include "platform/device/DeviceSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/device/tests/DeviceFixture.h"

using namespace tavim::device;

namespace {

DeviceSettings ParseWith(const std::map<std::string, std::string>& env) {
    return tavim::testing::SettingsFrom(env);
}

}  // namespace

TEST(DeviceSettings, DefaultsServeAPersonAtADesktop) {
    const auto settings = ParseWith({{"HOME", "/home/someone"}, {"DISPLAY", ":0"}});
    EXPECT_EQ(settings.root, "/home/someone/.local/share/tavim-device");
    EXPECT_EQ(settings.screen.Width(), 240);
    EXPECT_EQ(settings.screen.Height(), 320);
    EXPECT_EQ(settings.dpi, 96);
    EXPECT_EQ(settings.clock.mode, ClockSettings::Mode::host);
    EXPECT_TRUE(settings.timeZone.empty());
    EXPECT_EQ(settings.gps.source, GpsSettings::Source::gpsd);
    EXPECT_FALSE(settings.gps.explicitlySet);
    EXPECT_EQ(settings.gps.host, "127.0.0.1");
    EXPECT_EQ(settings.gps.port, "2947");
    EXPECT_EQ(settings.display, DisplayKind::window);
    ASSERT_FALSE(settings.programDirs.empty());

    EXPECT_EQ(ParseWith({{"XDG_DATA_HOME", "/data"}, {"HOME", "/h"}}).root, "/data/tavim-device");
    EXPECT_EQ(ParseWith({{"HOME", "/h"}}).display, DisplayKind::headless);
    EXPECT_THROW(ParseWith({}), DeviceSettingsError);
}

TEST(DeviceSettings, ReadsEveryVariable) {
    tavim::testing::TempDir dir;
    const std::string a = (dir.Path() / "a").string();
    const std::string b = (dir.Path() / "b").string();
    std::filesystem::create_directories(a);
    std::filesystem::create_directories(b);
    const auto log = dir.Path() / "trip.nmea";
    std::ofstream(log).flush();
    const auto settings = ParseWith({{"TAVIM_DEVICE_ROOT", "/tmp/dev/../dev2"},
                                     {"TAVIM_DEVICE_SCREEN", "640x480,landscape"},
                                     {"TAVIM_DEVICE_DPI", "192"},
                                     {"TAVIM_DEVICE_CLOCK", "2010-06-21T08:00:00Z"},
                                     {"TAVIM_DEVICE_TZ", "Asia/Tehran"},
                                     {"TAVIM_DEVICE_GPS", "gpsd://[::1]:4000"},
                                     {"TAVIM_DEVICE_DISPLAY", "headless"},
                                     {"TAVIM_DEVICE_PROGRAMS", a + "::" + b},
                                     {"DISPLAY", ":0"}});
    EXPECT_EQ(settings.root, "/tmp/dev2");
    EXPECT_EQ(settings.screen.Width(), 640);
    EXPECT_EQ(settings.screen.Height(), 480);
    EXPECT_EQ(settings.screen.GetOrientation(), Orientation::landscape);
    EXPECT_EQ(settings.dpi, 192);
    EXPECT_EQ(settings.clock.mode, ClockSettings::Mode::fixed);
    EXPECT_EQ(settings.clock.fixedUtcSeconds, 1277107200);
    EXPECT_EQ(settings.timeZone, "Asia/Tehran");
    EXPECT_EQ(settings.gps.host, "::1");
    EXPECT_EQ(settings.gps.port, "4000");
    EXPECT_TRUE(settings.gps.explicitlySet);
    EXPECT_EQ(settings.display, DisplayKind::headless);
    ASSERT_EQ(settings.programDirs.size(), 3u);
    EXPECT_EQ(settings.programDirs[1], a);
    EXPECT_EQ(settings.programDirs[2], b);

    const auto offset = ParseWith({{"HOME", "/h"}, {"TAVIM_DEVICE_CLOCK", "-90m"}});
    EXPECT_EQ(offset.clock.mode, ClockSettings::Mode::offset);
    EXPECT_EQ(offset.clock.offset, std::chrono::seconds(-5400));
    const auto nmea = ParseWith({{"HOME", "/h"}, {"TAVIM_DEVICE_GPS", "nmea:" + log.string()}});
    EXPECT_EQ(nmea.gps.source, GpsSettings::Source::nmea);
    EXPECT_EQ(nmea.gps.nmeaFile, log);
    EXPECT_EQ(ParseWith({{"HOME", "/h"}, {"TAVIM_DEVICE_GPS", "none"}}).gps.source,
              GpsSettings::Source::none);
}

TEST(DeviceSettings, BadValuesNameTheVariableAndWhatItExpects) {
    const std::pair<const char*, const char*> cases[] = {
        {"TAVIM_DEVICE_SCREEN", "240"},
        {"TAVIM_DEVICE_SCREEN", "240x32"},
        {"TAVIM_DEVICE_SCREEN", "240x320,sideways"},
        {"TAVIM_DEVICE_SCREEN", "-240x320"},
        {"TAVIM_DEVICE_SCREEN", "240x320,landscape"},
        {"TAVIM_DEVICE_SCREEN", "320x240,portrait"},
        {"TAVIM_DEVICE_DPI", "ninety"},
        {"TAVIM_DEVICE_DPI", "100000"},
        {"TAVIM_DEVICE_CLOCK", "2010-02-30T08:00:00Z"},
        {"TAVIM_DEVICE_CLOCK", "2010-06-21 08:00"},
        {"TAVIM_DEVICE_CLOCK", "+5y"},
        {"TAVIM_DEVICE_CLOCK", "+99999999999999999999s"},
        {"TAVIM_DEVICE_TZ", "../../etc/passwd"},
        {"TAVIM_DEVICE_TZ", "/etc/localtime"},
        {"TAVIM_DEVICE_TZ", "Mars/Olympus_Mons"},
        {"TAVIM_DEVICE_GPS", "serial:/dev/ttyS0"},
        {"TAVIM_DEVICE_GPS", "gpsd://host:99999"},
        {"TAVIM_DEVICE_GPS", "gpsd://:2947"},
        {"TAVIM_DEVICE_GPS", "nmea:"},
        {"TAVIM_DEVICE_GPS", "nmea:/no/such/trip.nmea"},
        {"TAVIM_DEVICE_GPS", "nmea:/tmp"},
        {"TAVIM_DEVICE_PROGRAMS", "/no/such/folder"},
        {"TAVIM_DEVICE_DISPLAY", "projector"},
    };
    for (const auto& [variable, value] : cases) {
        try {
            ParseWith({{"HOME", "/h"}, {variable, value}});
            ADD_FAILURE() << variable << "=" << value << " was accepted";
        } catch (const DeviceSettingsError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(variable));
            EXPECT_THAT(error.what(), testing::HasSubstr(value));
            EXPECT_THAT(error.what(), testing::HasSubstr("expected"));
        }
    }
}

TEST(DeviceSettings, TheScreenIsAsTheProgramsSeeIt) {
    struct Case {
        const char* value;
        int width, height;
        Orientation orientation;
    };
    for (const Case& c : {Case{"240x320", 240, 320, Orientation::portrait},
                          Case{"320x240", 320, 240, Orientation::landscape},
                          Case{"320x240,landscape", 320, 240, Orientation::landscape},
                          Case{"480X640,Portrait", 480, 640, Orientation::portrait},
                          Case{"240x240,landscape", 240, 240, Orientation::portrait}}) {
        SCOPED_TRACE(c.value);
        const auto screen = ParseWith({{"HOME", "/h"}, {"TAVIM_DEVICE_SCREEN", c.value}}).screen;
        EXPECT_EQ(screen.Width(), c.width);
        EXPECT_EQ(screen.Height(), c.height);
        EXPECT_EQ(screen.GetOrientation(), c.orientation);
    }
}
