// The GPS and settings page in the real program: fixes from an NMEA log and from a real gpsd, no
// receiver, the zone the device starts in, choices kept across a restart, the about box, and
// snapshots of the page at two screen sizes.
#include "app/tests/e2e/ProgramFixture.h"
#include "engine/PrayerEngine.h"
#include "platform/gps/tests/FakeGpsDaemon.h"
#include "platform/gps/tests/Nmea.h"

namespace tavim::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Three fixes a second apart at 10 knots, heading 45, eight satellites, dilution 1.8.
std::string DriveLog() {
    std::string log;
    for (int second = 0; second < 3; ++second) {
        char time[16];
        std::snprintf(time, sizeof time, "0805%02d.00", second);
        log +=
            Nmea(std::string("GPRMC,") + time + ",A,3541.1493,N,05123.3012,E,10.0,45.0,210610,,,A");
        log += Nmea(std::string("GPGGA,") + time +
                    ",3541.1493,N,05123.3012,E,1,08,1.8,1200.0,M,-20.0,M,,");
        log += Nmea("GPGSA,A,3,04,05,09,12,24,25,29,31,,,,,1.8,1.0,1.5");
        log += Nmea("GPGSV,2,1,08,04,40,083,46,05,17,308,41,09,07,344,39,12,22,228,45");
        log += Nmea("GPGSV,2,2,08,24,55,120,44,25,33,040,40,29,61,280,47,31,12,190,38");
    }
    return log;
}

class SettingsPageTest : public ProgramFixture {
  protected:
    // The snapshots stay in the build's snapshot folder, for a person to look at.
    fs::path KeepSnapshot(const std::string& name) {
        const fs::path dir = fs::path(TAVIM_SNAPSHOT_DIR) / "settings";
        fs::create_directories(dir);
        fs::copy_file(Out(name), dir / name, fs::copy_options::overwrite_existing);
        return dir / name;
    }
    // The centre of the fix indicator's inner disc on a page of that client height.
    static POINT IndicatorCentre(int pageHeight) {
        const int h = pageHeight;
        return {(h / 72 + 3 + h / 15 - 2) / 2, (h / 76 + 2 + h / 15 - 3) / 2};
    }
    void ExpectReadOut(const WindowDump& dump) {
        EXPECT_EQ(dump.Text(1154), "51.3884");
        EXPECT_EQ(dump.Text(1156), "35.6858");
        EXPECT_EQ(dump.Text(1158), "18.5200");
        EXPECT_EQ(dump.Text(1160), "45.0000");
        EXPECT_EQ(dump.Text(1162), "8.0000");
        EXPECT_EQ(dump.Text(1164), "8:5:2");
        EXPECT_EQ(dump.Text(1166), "11:35:2");  // Tehran, 3½ hours east
    }
};

TEST_F(SettingsPageTest, FixesFromAnNmeaLogAreShownWithTheirFormatsAndIndicator) {
    const fs::path log = m_dir.Path() / "drive.nmea";
    std::ofstream(log, std::ios::binary) << DriveLog();
    m_variables[device::kGpsVariable] = "nmea:" + log.string();
    m_variables[device::kTimeZoneVariable] = "Asia/Tehran";
    ASSERT_EQ(Run(TAVIM_PROGRAM,
                  "wait idle\n"
                  "tap 200 310\n"
                  "wait 3500\n"
                  "dump fix.json\n"
                  "snapshot fix.png\n"
                  "quit\n"),
              0);
    const WindowDump dump(Out("fix.json"));
    ExpectReadOut(dump);
    const POINT c = IndicatorCentre(300);
    EXPECT_EQ(PixelOf(KeepSnapshot("fix.png"), c.x, c.y), 0x00FF00u);
}

TEST_F(SettingsPageTest, FixesFromARealGpsdAreShownToo) {
    if (!FakeDaemonAvailable()) {
        GTEST_SKIP() << "gpsd and gpsfake are not installed";
    }
    const fs::path log = m_dir.Path() / "drive.nmea";
    {
        // gpsfake plays a sentence group per cycle: the same three fixes, then some more.
        std::ofstream out(log, std::ios::binary);
        for (int i = 0; i < 20; ++i) {
            out << DriveLog();
        }
    }
    const int port = FreePort();
    FakeDaemon daemon(log, port);
    ASSERT_TRUE(daemon.Started());
    m_variables[device::kGpsVariable] = "gpsd://127.0.0.1:" + std::to_string(port);
    m_variables[device::kTimeZoneVariable] = "Asia/Tehran";
    ASSERT_EQ(Run(TAVIM_PROGRAM,
                  "wait idle\n"
                  "tap 200 310\n"
                  "wait 3000\n"
                  "dump gpsd.json\n"
                  "quit\n"),
              0);
    const WindowDump dump(Out("gpsd.json"));
    EXPECT_EQ(dump.Text(1154), "51.3884");
    EXPECT_EQ(dump.Text(1156), "35.6858");
    // The daemon passes speeds on in metres per second: 10 knots come back a little less.
    EXPECT_EQ(dump.Text(1158).substr(0, 4), "18.5");
    EXPECT_EQ(dump.Text(1162), "8.0000");
}

TEST_F(SettingsPageTest, ExitStopsTheWorkerWhileFixesArriveAndTavimEnds) {
    const fs::path log = m_dir.Path() / "long.nmea";
    {
        std::ofstream out(log, std::ios::binary);
        for (int i = 0; i < 40; ++i) {
            out << DriveLog();  // a fix a second, and the clock of each group starts again
        }
    }
    m_variables[device::kGpsVariable] = "nmea:" + log.string();
    DeviceProgram tavim(TAVIM_PROGRAM, WithScript("wait idle\n"
                                                  "wait 1500\n"
                                                  "drag 32 120 32 20\n"
                                                  "click 1167\n"));
    ASSERT_TRUE(tavim.Started());
    EXPECT_EQ(tavim.Wait(), 0);
}

TEST_F(SettingsPageTest, WithoutAReceiverTheReadOutStaysZero) {
    ASSERT_EQ(Run(TAVIM_PROGRAM,
                  "wait idle\n"
                  "tap 200 310\n"
                  "wait 500\n"
                  "dump none.json\n"
                  "snapshot none.png\n"
                  "quit\n"),
              0);
    const WindowDump dump(Out("none.json"));
    for (int id : {1154, 1156, 1158, 1160, 1162, 1164, 1166}) {
        EXPECT_EQ(dump.Text(id), "0") << id;
    }
    EXPECT_TRUE(dump.Visible(1154));
    KeepSnapshot("none.png");
}

TEST_F(SettingsPageTest, TheStartSelectsTheDevicesStandardZone) {
    const std::pair<const char*, int> zones[] = {{"Asia/Tehran", 19},
                                                 {"America/Los_Angeles", 42},
                                                 {"Asia/Kathmandu", 14},
                                                 {"Pacific/Kiritimati", -1}};
    for (const auto& [zone, selection] : zones) {
        SCOPED_TRACE(zone);
        m_variables[device::kTimeZoneVariable] = zone;
        ASSERT_EQ(Run(TAVIM_PROGRAM, "wait idle\ntap 200 310\ndump zone.json\nquit\n"), 0);
        EXPECT_EQ(WindowDump(Out("zone.json")).Window(1171).value("selection", -9), selection);
    }
}

TEST_F(SettingsPageTest, ChoicesAreKeptAcrossARestart) {
    m_variables[device::kTimeZoneVariable] = "Asia/Tehran";
    ASSERT_EQ(Run(TAVIM_PROGRAM,
                  "wait idle\n"
                  "tap 200 310\n"
                  "click 1170\n"
                  "click 1191\n"
                  "click 1198\n"
                  "click 1202\n"
                  "quit\n"),
              0);
    ASSERT_EQ(Run(TAVIM_PROGRAM,
                  "wait idle\n"
                  "tap 200 310\n"
                  "dump again.json\n"
                  "quit\n"),
              0);
    const WindowDump dump(Out("again.json"));
    for (int id : {1170, 1191, 1198, 1202}) {
        EXPECT_EQ(dump.Window(id).value("checked", -1), 1) << id;
    }
    for (int id : {1169, 1177}) {
        EXPECT_EQ(dump.Window(id).value("checked", -1), 0) << id;
    }
    // Daylight saving: an hour up from "3½".
    EXPECT_EQ(dump.Window(1171).value("selection", -9), 17);
    EXPECT_EQ(dump.Text(1171), "4½");
}

// A saved daylight saving is the device's zone plus one hour, wherever that zone lies: the box
// stays ticked, the list shows that zone's entry or none, and the prayer times follow it.
TEST_F(SettingsPageTest, ARestoredDaylightSavingIsTheDevicesZonePlusOneHour) {
    struct Case {
        const char* zone;
        double hours;   // the device's standard zone
        int selection;  // the entry of hours + 1, or -1 for none
        int cleared;    // the entry once the box is cleared again, as at a start without it
    };
    const Case cases[] = {
        {"Asia/Kathmandu", 5.75, -1, 14},
        {"Pacific/Kiritimati", 14.0, -1, -1},
        {"Asia/Tehran", 3.5, 17, 19},
        {"America/New_York", -5.0, 34, 36},
    };
    // Karaj from the list, with daylight saving; 21 June 2010 08:00 UTC is the same day in all.
    const double latitude = 35.8233333333333, longitude = 50.9894444444444;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        WriteSettings([](SettingsRecord& r) {
            r[10] = u'1';
            WriteSettingsNumber(r, 12, 3, 43);
            WriteSettingsNumber(r, 17, 3, 2);
            r[22] = u'4';
            r[24] = u'1';
            r[25] = u'1';
        });
        m_variables[device::kTimeZoneVariable] = c.zone;
        ASSERT_EQ(Run(TAVIM_PROGRAM,
                      "wait idle\n"
                      "tap 200 310\n"
                      "dump restored.json\n"
                      "snapshot restored.png\n"
                      "tap 120 310\n"
                      "dump prayer.json\n"
                      "tap 200 310\n"
                      "click 1202\n"
                      "dump cleared.json\n"
                      "tap 120 310\n"
                      "dump prayer-cleared.json\n"
                      "quit\n"),
                  0);
        const WindowDump restored(Out("restored.json"));
        EXPECT_EQ(restored.Window(1202).value("checked", -1), 1);
        EXPECT_EQ(restored.Window(1171).value("selection", -9), c.selection);
        PrayerEngine engine;
        const std::string dhuhr =
            engine.Compute(2010, 6, 21, c.hours + 1.0, longitude, latitude, 4)[kNoonEntry].ToUtf8();
        EXPECT_EQ(WindowDump(Out("prayer.json")).Text(1158), dhuhr);
        // Cleared again, the zone is the device's own.
        const WindowDump cleared(Out("cleared.json"));
        EXPECT_EQ(cleared.Window(1202).value("checked", -1), 0);
        EXPECT_EQ(cleared.Window(1171).value("selection", -9), c.cleared);
        const std::string standard =
            engine.Compute(2010, 6, 21, c.hours, longitude, latitude, 4)[kNoonEntry].ToUtf8();
        EXPECT_EQ(WindowDump(Out("prayer-cleared.json")).Text(1158), standard);
        std::string name = c.zone;
        name = "restored-" + name.substr(name.find('/') + 1) + ".png";
        fs::copy_file(Out("restored.png"), Out(name), fs::copy_options::overwrite_existing);
        KeepSnapshot(name);
    }
}

// The page ends above the tab bar: a control it cuts off there is tapped on what shows of it,
// not on the tab bar below, and one wholly below is reached once a drag brings it up.
TEST_F(SettingsPageTest, AClickTapsThePartOfItsControlThatShows) {
    ASSERT_EQ(Run(TAVIM_PROGRAM,
                  "wait idle\n"
                  "tap 200 310\n"
                  "click 1192\n"
                  "dump cut.json\n"
                  "drag 225 280 225 100\n"
                  "click 1193\n"
                  "dump dragged.json\n"
                  "quit\n"),
              0);
    const WindowDump cut(Out("cut.json"));
    EXPECT_EQ(cut.Window(1000).value("selection", -1), 2);  // still the settings tab
    EXPECT_EQ(cut.Window(1192).value("checked", -1), 1);
    EXPECT_EQ(WindowDump(Out("dragged.json")).Window(1193).value("checked", -1), 1);
}

TEST_F(SettingsPageTest, AClickOrPickOnAControlThatDoesNotShowStopsTheScriptAtItsLine) {
    struct Case {
        const char* steps;  // after the tap on the settings tab, line 2
        const char* said;
    };
    const Case cases[] = {
        {"click 1193\n",
         "line 3: control 1193 lies below window #32770 that holds it; drag the page first\n"},
        {"drag 225 280 225 100\npick 1171 19\n",
         "line 4: control 1171 lies above the screen; drag the page first\n"},
        // The about box lies over the lower half of the page.
        {"drag 225 280 225 100\nclick 1201\nclick 1192\n",
         "line 5: control 1192 is covered by window #32770 \"Version "},
        {"click 1182\n", "line 3: control 1182 is hidden\n"},  // a button of the calendar page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const auto errors = Out("errors.txt");
        DeviceProgram tavim(
            TAVIM_PROGRAM, WithScript(std::string("wait idle\ntap 200 310\n") + c.steps + "quit\n"),
            {}, errors);
        ASSERT_TRUE(tavim.Started());
        EXPECT_EQ(tavim.Wait(), 2);
        const std::string said = ReadFile(errors);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

TEST_F(SettingsPageTest, SnapshotsAtTwoScreenSizesWithAndWithoutAFixAndTheAboutBox) {
    const fs::path log = m_dir.Path() / "drive.nmea";
    std::ofstream(log, std::ios::binary) << DriveLog();
    m_variables[device::kTimeZoneVariable] = "Asia/Tehran";
    struct Screen {
        const char* size;
        const char* tab;
        const char* scroll;  // a drag on empty page that brings the version button up
        int pageHeight;
    };
    for (const Screen& s : {Screen{"240x320", "tap 200 310\n", "drag 225 280 225 100\n", 300},
                            Screen{"480x640", "tap 200 630\n", "drag 470 600 470 300\n", 620}}) {
        SCOPED_TRACE(s.size);
        const std::string name(s.size);
        m_variables[device::kScreenVariable] = s.size;
        for (bool withFix : {false, true}) {
            m_variables[device::kGpsVariable] = withFix ? "nmea:" + log.string() : "none";
            const std::string tag = name + (withFix ? "-fix" : "-nofix");
            const std::string script = std::string("wait idle\n") + s.tab + "wait 3500\n" +
                                       "dump " + tag + ".json\n" + "snapshot " + tag + ".png\n" +
                                       s.scroll + "click 1201\n" + "snapshot " + tag +
                                       "-about.png\n" + "quit\n";
            ASSERT_EQ(Run(TAVIM_PROGRAM, script), 0);
            const WindowDump dump(Out(tag + ".json"));
            EXPECT_TRUE(dump.Visible(1171));
            if (withFix) {
                ExpectReadOut(dump);
            }
            const POINT c = IndicatorCentre(s.pageHeight);
            EXPECT_EQ(PixelOf(KeepSnapshot(tag + ".png"), c.x, c.y),
                      withFix ? 0x00FF00u : 0x776600u);
            KeepSnapshot(tag + "-about.png");
        }
    }
}

}  // namespace
}  // namespace tavim::testing

namespace tavim::testing {
namespace {

// The calendar cell label of a June 2010 day (the 1st is a Tuesday, in cell 2): 0 the today
// marker, 1 the Gregorian day, 3 the Lunar day.
int JuneLabel(int day, int which) {
    return 1002 + 4 * (day + 1) + which;
}

using SettingsToCalendarTest = ProgramFixture;

TEST_F(SettingsToCalendarTest, TheCalendarsTodayAndLunarDaysFollowTheSettingsPage) {
    // 22:00 UTC on 21 June is already the 22nd in Tehran.
    m_variables[device::kClockVariable] = "2010-06-21T22:00:00Z";
    m_variables[device::kTimeZoneVariable] = "Asia/Tehran";
    ASSERT_EQ(Run(TAVIM_PROGRAM,
                  "wait idle\n"
                  "dump tehran.json\n"
                  "tap 200 310\n"
                  "pick 1171 26\n"
                  "click 1176\n"
                  "tap 40 310\n"
                  "dump utc.json\n"
                  "quit\n"),
              0);
    const WindowDump tehran(Out("tehran.json"));
    EXPECT_EQ(tehran.Text(JuneLabel(22, 1)), "22");
    EXPECT_EQ(tehran.Text(JuneLabel(22, 0)), "\u263C");
    EXPECT_EQ(tehran.Text(JuneLabel(21, 0)), "");
    const WindowDump utc(Out("utc.json"));
    EXPECT_EQ(utc.Text(JuneLabel(21, 0)), "\u263C");
    EXPECT_EQ(utc.Text(JuneLabel(22, 0)), "");
    // 21 June 2010: 8 Rajab 1431 by mean months, 9 Rajab by the Umm al-Qura table.
    EXPECT_EQ(tehran.Text(JuneLabel(21, 3)), "8");
    EXPECT_EQ(utc.Text(JuneLabel(21, 3)), "9");
}

}  // namespace
}  // namespace tavim::testing

namespace tavim::testing {
namespace {

constexpr int kPrayerDhuhr = 1158;  // the prayer page's Dhuhr time

// Seconds of the day of a prayer time text "HH:MM:SS ..."; -1 when it is none.
int SecondsOf(const std::string& time) {
    int h = 0, m = 0, s = 0;
    return std::sscanf(time.c_str(), "%d:%d:%d", &h, &m, &s) == 3 ? h * 3600 + m * 60 + s : -1;
}

// Fixes a second apart, each half a degree further east (so each moves Dhuhr by two minutes).
std::string EastboundLog(int fixes) {
    std::string log;
    for (int i = 0; i < fixes; ++i) {
        char time[16], longitude[16];
        std::snprintf(time, sizeof time, "08%02d%02d.00", 5 + i / 60, i % 60);
        std::snprintf(longitude, sizeof longitude, "%03d%02d.0000", 51 + i / 2, (i % 2) * 30);
        log += Nmea(std::string("GPGGA,") + time + ",3541.1493,N," + longitude +
                    ",E,1,08,1.8,1200.0,M,-20.0,M,,");
        log += Nmea("GPGSA,A,3,04,05,09,12,24,25,29,31,,,,,1.8,1.0,1.5");
    }
    return log;
}

using SettingsToPrayerTest = ProgramFixture;

TEST_F(SettingsToPrayerTest, APlaceFromGpsGivesThePrayerTimesInTheChosenZone) {
    const fs::path log = m_dir.Path() / "drive.nmea";
    std::ofstream(log, std::ios::binary) << DriveLog();
    m_variables[device::kGpsVariable] = "nmea:" + log.string();
    ASSERT_EQ(Run(TAVIM_PROGRAM,
                  "wait idle\n"
                  "wait 3500\n"
                  "tap 120 310\n"
                  "dump utc.json\n"
                  "tap 200 310\n"
                  "pick 1171 19\n"
                  "tap 120 310\n"
                  "dump tehran.json\n"
                  "quit\n"),
              0);
    const int utc = SecondsOf(WindowDump(Out("utc.json")).Text(kPrayerDhuhr));
    const int tehran = SecondsOf(WindowDump(Out("tehran.json")).Text(kPrayerDhuhr));
    // Dhuhr at 51.39 E is near 08:40 UTC; in Tehran's zone the same moment reads 3½ hours on.
    EXPECT_GT(utc, 8 * 3600 + 30 * 60);
    EXPECT_LT(utc, 8 * 3600 + 50 * 60);
    EXPECT_NEAR(tehran - utc, 3 * 3600 + 30 * 60, 2);
}

TEST_F(SettingsToPrayerTest, HoldStopsFeedingThePrayerPage) {
    const fs::path log = m_dir.Path() / "east.nmea";
    std::ofstream(log, std::ios::binary) << EastboundLog(30);
    m_variables[device::kGpsVariable] = "nmea:" + log.string();
    ASSERT_EQ(Run(TAVIM_PROGRAM,
                  "wait idle\n"
                  "wait 1500\n"
                  "tap 200 310\n"
                  "click 1167\n"
                  "tap 120 310\n"
                  "dump held1.json\n"
                  "wait 2500\n"
                  "dump held2.json\n"
                  "tap 200 310\n"
                  "click 1167\n"
                  "wait 2500\n"
                  "tap 120 310\n"
                  "dump live.json\n"
                  "quit\n"),
              0);
    const int held1 = SecondsOf(WindowDump(Out("held1.json")).Text(kPrayerDhuhr));
    const int held2 = SecondsOf(WindowDump(Out("held2.json")).Text(kPrayerDhuhr));
    const int live = SecondsOf(WindowDump(Out("live.json")).Text(kPrayerDhuhr));
    ASSERT_GT(held1, 0);
    EXPECT_EQ(held2, held1);
    // Further east, earlier: at least a couple of fixes came after the hold ended.
    EXPECT_LT(live, held1 - 3 * 60);
}

}  // namespace
}  // namespace tavim::testing
