// The prayer-time page of the real program, headless: its layout on two screens, a place
// picked through the chooser as a user does, its times and the compass on the screen.
#include <cmath>

#include "app/tests/e2e/ProgramFixture.h"
#include "engine/PrayerEngine.h"
#include "pages/prayer/CompassDrawing.h"
#include "pages/prayer/MyDlg2.h"

namespace tavim::testing {
namespace {

namespace fs = std::filesystem;

class PrayerPageTest : public ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // The settings file as the calendar page leaves it at the first start.
        fs::create_directories(Storage("Windows"));
        std::ofstream(Storage("Windows/data.bin"), std::ios::binary) << std::string(126, '\0');
        fs::create_directories(SNAPSHOT_DIR);
    }
    std::string Snap(const std::string& name) const {
        return (fs::path(SNAPSHOT_DIR) / name).string();
    }
    void ExpectRect(const WindowDump& dump, int id, std::vector<int> rect) {
        EXPECT_EQ(dump.Rect(id), rect) << id;
    }
};

constexpr int kRowNames[] = {1153, 1155, 1157, 1159, 1161, 1163};
constexpr int kRowValues[] = {1154, 1156, 1158, 1160, 1162, 1164};

TEST_F(PrayerPageTest, LayoutOfASmallScreenAndAPlacePickedThroughTheChooser) {
    const std::string script =
        "wait idle\n"
        "tap 120 310\n"
        "dump start.json\n"
        "snapshot " +
        Snap("prayer-english-method4-240x320-start.png") +
        "\n"
        "click 1170\n"
        "pick 1168 \"Iran(Islamic Republic of)\"\n"
        "dump chooser.json\n"
        "snapshot " +
        Snap("chooser-english-240x320.png") +
        "\n"
        "pick 1172 \"Alborz\"\n"
        "pick 1173 \"Karaj\"\n"
        "snapshot " +
        Snap("chooser-english-240x320-picked.png") +
        "\n"
        "click 1167\n"
        "dump picked.json\n"
        "snapshot " +
        Snap("prayer-english-method4-240x320.png") +
        "\n"
        "drag 60 200 60 120\n"
        "drag 60 200 60 120\n"
        "dump scrolled.json\n"
        "snapshot scrolled.png\n"
        "quit\n";
    ASSERT_EQ(Run(TAVIM_PROGRAM, script), 0);

    const WindowDump start(Out("start.json"));
    // u = 240 / 14 = 17: names at x 51, values at x 136, a row every 17 pixels from y 51.
    for (int i = 0; i < 6; ++i) {
        ExpectRect(start, kRowNames[i], {51, 51 + 17 * i, 85, 17});
        ExpectRect(start, kRowValues[i], {136, 51 + 17 * i, 85, 17});
        EXPECT_EQ(start.Text(kRowValues[i]), "0");
    }
    EXPECT_FALSE(start.Visible(1196));
    EXPECT_FALSE(start.Visible(1197));
    ExpectRect(start, 1166, {3, 178, 204, 42});
    ExpectRect(start, 1165, {153, 34, 85, 17});
    EXPECT_EQ(start.Rect(1168)[0], 79);
    EXPECT_EQ(start.Rect(1168)[1], 4);
    EXPECT_EQ(start.Rect(1168)[2], 155);
    EXPECT_TRUE(start.Window(1169).value("checked", 0) == 1);
    EXPECT_TRUE(start.Window(1176).value("checked", 0) == 1);
    EXPECT_FALSE(start.Window(1168).value("enabled", true));
    EXPECT_EQ(start.Text(1165), "Select City!");

    const WindowDump chooser(Out("chooser.json"));
    const auto* dialog = chooser.WithText("Dialog");
    ASSERT_NE(dialog, nullptr);
    // The chooser lies above the main dialog: the last top-level window of the dump.
    EXPECT_EQ(chooser.Tree().back().value("text", std::string()), "Dialog");
    EXPECT_EQ(chooser.Text(1172), "Provinces");
    EXPECT_EQ(chooser.Text(1173), "Cities");
    EXPECT_EQ(chooser.Text(1165), "Select City!");  // the country's pick cleared the times

    const WindowDump picked(Out("picked.json"));
    EXPECT_EQ(picked.WithText("Dialog"), nullptr);
    EXPECT_EQ(picked.Text(1168), "Iran(Islamic Republic of)");
    EXPECT_EQ(picked.Text(1166), "Karaj-(Latitude = 35.8233)-(Longitude = 50.9894)");
    EXPECT_EQ(picked.Text(1165), "TODAY");
    const double latitude = 35.8233333333333, longitude = 50.9894444444444;
    PrayerEngine engine;
    const CString* times = engine.Compute(2010, 6, 21, 0.0, longitude, latitude, 4);
    const int entries[] = {kFajrEntry,   kSunriseEntry, kNoonEntry,
                           kSunsetEntry, kMaghribEntry, kMidnightEntry};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(picked.Text(kRowValues[i]), times[entries[i]].ToUtf8()) << kRowValues[i];
    }
    EXPECT_EQ(picked.Text(1199), times[kNextDayNoteEntry].ToUtf8());

    // Scrolled up three steps, the compass shows: the white arrow between the inner and the
    // outer disc points towards the Qibla from magnetic north, the outer disc opposite it.
    const WindowDump scrolled(Out("scrolled.json"));
    const int top = scrolled.Rect(1165)[1];
    EXPECT_EQ(top, 34 - 105);
    CompassInput in;
    in.latitude = latitude;
    in.longitude = longitude;
    in.declination = MyDlg2::GetDeclination(latitude, longitude, 2010, 6, 21);
    in.clientWidth = 240;
    in.dateLabelTop = top;
    const double theta = QiblaArrowAngle(in);
    const CompassGeometry g = CompassGeometryFor(240, top);
    auto at = [&](double angle, double d) {
        return PixelOf(Out("scrolled.png"), static_cast<int>(g.cx + d * std::sin(angle)),
                       static_cast<int>(g.cy - d * std::cos(angle)));
    };
    EXPECT_EQ(at(theta, 36), 0xFFFFFFu);
    EXPECT_EQ(at(theta + kCompassPi, 36), 0xFF0000u);
    EXPECT_EQ(at(theta, 15), 0x0000FFu);  // the short red arrow over the inner disc
    EXPECT_EQ(at(theta + kCompassPi / 2, 20), 0xCCCCCCu);  // the inner disc beside it
    // The blue heading pointer, at heading 0, points straight down from the centre.
    EXPECT_EQ(at(kCompassPi, 12), 0xFF0000u);
    EXPECT_NE(at(0, 12), 0xFF0000u);
    // The long arrow's tip as the drawing computes it lies in the ring, white or its edge.
    const auto figures = CompassFigures(in);
    const POINT tip = figures[3].points[1];
    EXPECT_NE(PixelOf(Out("scrolled.png"), tip.x - static_cast<int>(2 * std::sin(theta)),
                      tip.y + static_cast<int>(2 * std::cos(theta))),
              0xFF0000u);
}

TEST_F(PrayerPageTest, ARestartRestoresThePickedPlaceInListMode) {
    ASSERT_EQ(Run(TAVIM_PROGRAM,
                  "wait idle\n"
                  "tap 120 310\n"
                  "click 1170\n"
                  "pick 1168 \"Afghanistan\"\n"
                  "pick 1173 \"Herāt\"\n"
                  "click 1167\n"
                  "dump first.json\n"
                  "quit\n"),
              0);
    EXPECT_EQ(WindowDump(Out("first.json")).Text(1166),
              "Herāt-(Latitude = 34.3482)-(Longitude = 62.1997)");
    // The next start: the calendar page announces its language, the page restores its place.
    ASSERT_EQ(Run(TAVIM_PROGRAM,
                  "wait idle\n"
                  "tap 120 310\n"
                  "dump second.json\n"
                  "snapshot " +
                      Snap("prayer-english-method4-240x320-restored.png") +
                      "\n"
                      "quit\n"),
              0);
    const WindowDump second(Out("second.json"));
    EXPECT_EQ(second.Window(1170).value("checked", 0), 1);
    EXPECT_EQ(second.Window(1169).value("checked", 1), 0);
    EXPECT_TRUE(second.Window(1168).value("enabled", false));
    EXPECT_EQ(second.Text(1168), "Afghanistan");
    EXPECT_EQ(second.Text(1166), "Herāt-(Latitude = 34.3482)-(Longitude = 62.1997)");
    EXPECT_EQ(second.Text(1165), "TODAY");
    PrayerEngine engine;
    const CString* times = engine.Compute(2010, 6, 21, 0.0, 62.1997, 34.3482, 4);
    EXPECT_EQ(second.Text(1154), times[kFajrEntry].ToUtf8());
    EXPECT_EQ(second.Text(1164), times[kMidnightEntry].ToUtf8());
}

TEST_F(PrayerPageTest, LayoutOfALargeScreen) {
    m_variables[device::kScreenVariable] = "480x640";
    JoinDevice();
    const std::string script =
        "wait idle\n"
        "tap 120 630\n"
        "dump start.json\n"
        "snapshot " +
        Snap("prayer-english-method4-480x640-start.png") +
        "\n"
        "quit\n";
    ASSERT_EQ(Run(TAVIM_PROGRAM, script), 0);
    const WindowDump start(Out("start.json"));
    ExpectRect(start, 1166, {6, 357, 408, 85});
    ExpectRect(start, 1177, {10, 564, 193, 37});
    for (int i = 0; i < 6; ++i) {
        ExpectRect(start, kRowNames[i], {102, 102 + 34 * i, 170, 34});
    }
    EXPECT_TRUE(start.Window(1169).value("checked", 0) == 1);
    EXPECT_TRUE(start.Window(1176).value("checked", 0) == 1);
}

}  // namespace
}  // namespace tavim::testing
