// The calendar page end to end: Tavim headless on a device with a fixed clock, checked through
// its window-tree dumps, snapshots and the settings file it leaves.
#include "app/tests/e2e/ProgramFixture.h"

namespace tavim::testing {
namespace {

namespace fs = std::filesystem;
using device::ShellWindow;

// 15 December 2026 is 24 Azar 1405, a Tuesday.
constexpr const char* kToday = "2026-12-15T08:05:00Z";

int CellLabel(int cell, int k) {
    return 1002 + 4 * cell + k;
}

class CalendarPageTest : public ProgramFixture {
  protected:
    CalendarPageTest() { m_variables[device::kClockVariable] = kToday; }

    void Screen(const std::string& size) { m_variables[device::kScreenVariable] = size; }
    void Persian() {
        WriteSettings([](SettingsRecord& r) { r[50] = u'1'; });
    }

    // Runs Tavim with the script and a quit at its end; true when it ended well.
    bool RunTavim(const std::string& script) {
        const int code = Run(TAVIM_PROGRAM, script + "quit\n");
        EXPECT_EQ(code, 0);
        return code == 0;
    }

    // Keeps a snapshot in the build's folder of snapshots, for people to look at.
    void Keep(const std::string& name) {
        const fs::path dir = fs::path(TAVIM_SNAPSHOT_DIR) / "calendar";
        fs::create_directories(dir);
        fs::copy_file(Out(name), dir / name, fs::copy_options::overwrite_existing);
    }

    std::string Selection(const WindowDump& dump, int id) {
        return std::to_string(dump.Window(id).value("selection", -9));
    }
};

// The layout of a 240 x 268 client to the pixel: on a 240 x 268 screen the page starts full
// screen at that size. The legend and the two overflow cells are where the language puts them.
TEST_F(CalendarPageTest, LayoutOfA240By268ClientToThePixel) {
    Screen("240x268");
    ASSERT_TRUE(RunTavim("wait idle\ndump en.json\n"));
    const WindowDump en(Out("en.json"));
    using R = std::vector<int>;
    struct Case {
        int id;
        R rect;
    };
    const Case cases[] = {
        {CellLabel(0, 0), {0, 32, 15, 15}},
        {CellLabel(0, 1), {15, 32, 15, 15}},
        {CellLabel(0, 2), {0, 47, 15, 15}},
        {CellLabel(0, 3), {15, 47, 15, 15}},
        {CellLabel(8, 0), {34, 63, 15, 15}},
        {CellLabel(27, 3), {219, 140, 15, 15}},
        {1150, {0, 18, 30, 13}},
        {1175, {204, 18, 30, 13}},
        {1177, {23, 229, 27, 15}},
        {1179, {0, 244, 49, 15}},
        {1185, {99, 255, 61, 15}},
        {1182, {63, 187, 157, 41}},
        {1201, {67, 285, 43, 31}},
        {1167, {109, 285, 43, 31}},
        {1154, {0, 2, 40, 12}},
        // The English side of the second placement: the legend and the two extra cells.
        {1183, {67, 199, 45, 26}},
        {1187, {114, 199, 45, 26}},
        {1188, {163, 199, 45, 26}},
        {CellLabel(35, 0), {0, 189, 15, 15}},
        {CellLabel(35, 1), {15, 189, 15, 15}},
        {CellLabel(36, 0), {32, 189, 15, 15}},
        {CellLabel(36, 3), {47, 204, 15, 15}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(en.Rect(c.id), c.rect) << c.id;
    }
    // The lists (their closed height is the box's own; the rest is the drop-down part).
    const auto month = en.Rect(1151);
    const auto year = en.Rect(1152);
    ASSERT_EQ(month.size(), 4u);
    ASSERT_EQ(year.size(), 4u);
    EXPECT_EQ(R(month.begin(), month.begin() + 3), (R{141, 0, 80}));
    EXPECT_EQ(R(year.begin(), year.begin() + 3), (R{80, 0, 54}));

    Persian();
    ASSERT_TRUE(RunTavim("wait idle\ndump fa.json\n"));
    const WindowDump fa(Out("fa.json"));
    EXPECT_EQ(fa.Rect(1182), (R{1, 187, 157, 41}));
    EXPECT_EQ(fa.Rect(1183), (R{6, 199, 45, 28}));
    EXPECT_EQ(fa.Rect(CellLabel(35, 0)), (R{170, 189, 15, 15}));
    EXPECT_EQ(fa.Rect(CellLabel(36, 3)), (R{220, 204, 15, 15}));
}

TEST_F(CalendarPageTest, LayoutOfA480By536Client) {
    Screen("480x536");
    ASSERT_TRUE(RunTavim("wait idle\ndump en.json\n"));
    const WindowDump d(Out("en.json"));
    using R = std::vector<int>;
    // u = 32, P = 68.
    EXPECT_EQ(d.Rect(CellLabel(0, 0)), (R{0, 66, 32, 32}));
    EXPECT_EQ(d.Rect(CellLabel(27, 3)), (R{440, 300, 32, 32}));
    EXPECT_EQ(d.Rect(1175), (R{408, 38, 64, 28}));
    EXPECT_EQ(d.Rect(1201), (R{144, 608, 92, 67}));
    EXPECT_EQ(d.Rect(1154), (R{0, 2, 80, 24}));
    EXPECT_EQ(d.Rect(1182), (R{134, 400, 336, 88}));
    EXPECT_EQ(d.Rect(1151)[0], 282);
    EXPECT_EQ(d.Rect(1152)[2], 109);
}

TEST_F(CalendarPageTest, TodaysMonthInEnglishAndInPersian) {
    ASSERT_TRUE(RunTavim("wait idle\ndump en.json\nsnapshot en-240x320.png\n"));
    const WindowDump en(Out("en.json"));
    EXPECT_EQ(en.Text(1151), "December");
    EXPECT_EQ(en.Text(1152), "2026");
    EXPECT_EQ(Selection(en, 1152), "105");
    EXPECT_EQ(Selection(en, 1151), "11");
    // December 2026 starts on a Tuesday: cells 0 and 1 stay empty, the 31st is in cell 32.
    EXPECT_EQ(en.Text(CellLabel(1, 1)), "");
    EXPECT_EQ(en.Text(CellLabel(2, 1)), "1");
    EXPECT_EQ(en.Text(CellLabel(32, 1)), "31");
    EXPECT_EQ(en.Text(CellLabel(33, 1)), "");
    EXPECT_EQ(en.Text(CellLabel(2, 2)), "10");  // 10 Azar
    EXPECT_EQ(en.Text(CellLabel(16, 0)), "\u263C");
    EXPECT_EQ(en.Text(CellLabel(15, 0)), "");
    EXPECT_EQ(en.Text(1177), "1405");
    EXPECT_EQ(en.Text(1179), "Azar");
    EXPECT_EQ(en.Text(1180), "Day");
    EXPECT_EQ(en.Text(1150), "Sun");
    EXPECT_EQ(en.Text(1170), " Mon");
    EXPECT_EQ(en.Text(1182), "Click to Show/Hide cells");
    Keep("en-240x320.png");

    Persian();
    ASSERT_TRUE(RunTavim("wait idle\ndump fa.json\nsnapshot fa-240x320.png\n"));
    const WindowDump fa(Out("fa.json"));
    EXPECT_EQ(fa.Text(1151), "آذر        ");
    EXPECT_EQ(fa.Text(1152), "۱۴۰۵");
    EXPECT_EQ(Selection(fa, 1152), "105");
    EXPECT_EQ(Selection(fa, 1151), "8");
    // 1 Azar 1405 is a Sunday (cell 5); the days run right to left.
    EXPECT_EQ(fa.Text(CellLabel(5, 2)), " ۱");
    EXPECT_EQ(fa.Text(CellLabel(0, 2)), " ۶");
    EXPECT_EQ(fa.Text(CellLabel(13, 2)), " ۷");
    EXPECT_EQ(fa.Text(CellLabel(5, 1)), "۲۲");  // 22 November
    // The 24th is today.
    EXPECT_EQ(fa.Text(CellLabel(24, 2)), "۲۴");
    EXPECT_EQ(fa.Text(CellLabel(24, 0)), "\u263C");
    EXPECT_EQ(fa.Text(CellLabel(16, 0)), "");
    EXPECT_EQ(fa.Text(1150), "جمعه");
    EXPECT_EQ(fa.Text(1175), "شنبه");
    EXPECT_LT(fa.Rect(1150)[0], fa.Rect(1175)[0]);
    EXPECT_EQ(fa.Text(1177), "۲۰۲۶");
    EXPECT_EQ(fa.Text(1179), "نوامبر");
    EXPECT_EQ(fa.Text(1180), "دسامبر");
    EXPECT_EQ(fa.Text(1183), "میلادی");
    EXPECT_EQ(fa.Text(1167), "خروج");
    Keep("fa-240x320.png");
}

TEST_F(CalendarPageTest, SnapshotsOnALargeScreen) {
    Screen("480x640");
    m_variables[device::kDpiVariable] = "192";
    ASSERT_TRUE(RunTavim("wait idle\nsnapshot en-480x640.png\n"));
    Keep("en-480x640.png");
    Persian();
    ASSERT_TRUE(RunTavim("wait idle\nsnapshot fa-480x640.png\n"));
    Keep("fa-480x640.png");
    // The grid's colours at this size too: the corner of cell 0's Solar label.
    for (const char* png : {"en-480x640.png", "fa-480x640.png"}) {
        EXPECT_EQ(PixelOf(Out(png), 29, 127), 0x980098u) << png;  // cell 0's Solar label
    }
}

// Each colour rule, probed where its label shows no text (the bottom right corner).
TEST_F(CalendarPageTest, EachControlHasTheColoursOfItsCalendar) {
    ASSERT_TRUE(RunTavim("wait idle\ndump en.json\nsnapshot en.png\n"));
    const WindowDump en(Out("en.json"));
    const auto corner = [&](const WindowDump& d, const std::string& png, int id) {
        const auto r = d.Rect(id);
        return r.size() == 4 ? PixelOf(Out(png), r[0] + r[2] - 2, r[1] + r[3] - 2) : CLR_INVALID;
    };
    struct Rule {
        int id;
        COLORREF back;
    };
    const Rule english[] = {{1150, 0x9B9B9B},
                            {1175, 0x9B9B9B},
                            {1177, 0x980098},
                            {1180, 0x980098},
                            {1184, 0x00A5AD},
                            {1186, 0x00A5AD},
                            {1183, 0x006666},
                            {1187, 0x980098},
                            {1188, 0x00A5AD},
                            {1181, 0x00A5AD},
                            {CellLabel(0, 0), 0xFFFFFF},
                            {CellLabel(0, 1), 0x006666},
                            {CellLabel(0, 2), 0x980098},
                            {CellLabel(0, 3), 0x00A5AD}};
    for (const Rule& rule : english) {
        EXPECT_EQ(corner(en, "en.png", rule.id), rule.back) << rule.id;
    }
    // The group box's frame lies on the page's grey.
    const auto group = en.Rect(1182);
    EXPECT_EQ(PixelOf(Out("en.png"), group[0] + 3, group[1] + group[3] - 6), 0x9B9B9Bu);
    // Today's marker is red on white; the headers pale yellow on grey.
    // Pixels nearer the text colour than the background (the strokes are smoothed).
    const auto strokes = [&](int id, COLORREF text, COLORREF back) {
        const auto r = en.Rect(id);
        const auto distance = [](COLORREF a, COLORREF b) {
            int sum = 0;
            for (int shift : {0, 8, 16}) {
                sum += std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                static_cast<int>((b >> shift) & 0xFF));
            }
            return sum;
        };
        int n = 0;
        for (int y = r[1]; y < r[1] + r[3]; ++y) {
            for (int x = r[0]; x < r[0] + r[2]; ++x) {
                const COLORREF c = PixelOf(Out("en.png"), x, y);
                n += distance(c, text) < distance(c, back);
            }
        }
        return n;
    };
    // Today's marker is a light glyph in the device's face: its smoothed strokes are counted as
    // pixels tinted red.
    const auto tinted = [&](int id) {
        const auto r = en.Rect(id);
        int n = 0;
        for (int y = r[1]; y < r[1] + r[3]; ++y) {
            for (int x = r[0]; x < r[0] + r[2]; ++x) {
                const COLORREF c = PixelOf(Out("en.png"), x, y);
                const int red = static_cast<int>(c & 0xFF);
                n += red > 200 && red - static_cast<int>((c >> 8) & 0xFF) > 60 &&
                     red - static_cast<int>((c >> 16) & 0xFF) > 60;
            }
        }
        return n;
    };
    EXPECT_GT(tinted(CellLabel(16, 0)), 5);
    EXPECT_GT(strokes(1150, 0x64FFFF, 0x9B9B9B), 5);
    EXPECT_GT(strokes(CellLabel(16, 1), 0xFFFFFF, 0x006666), 5);
    EXPECT_GT(strokes(CellLabel(16, 3), 0x000000, 0x00A5AD), 5);

    // In Persian the second calendar is the Gregorian one and its captions take its colour.
    Persian();
    ASSERT_TRUE(RunTavim("wait idle\ndump fa.json\nsnapshot fa.png\n"));
    const WindowDump fa(Out("fa.json"));
    EXPECT_EQ(corner(fa, "fa.png", 1177), 0x006666u);
    EXPECT_EQ(corner(fa, "fa.png", 1180), 0x006666u);
    EXPECT_EQ(corner(fa, "fa.png", 1187), 0x980098u);
}

TEST_F(CalendarPageTest, LegendTapsHideAndShowOneCalendarAcrossMonths) {
    ASSERT_TRUE(
        RunTavim("wait idle\n"
                 "click 1187\n"
                 "dump hidden.json\n"
                 "pick 1151 0\n"
                 "dump january.json\n"
                 "click 1187\n"
                 "dump shown.json\n"));
    const WindowDump hidden(Out("hidden.json"));
    const WindowDump january(Out("january.json"));
    const WindowDump shown(Out("shown.json"));
    for (int c : {0, 5, 20, 36}) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(hidden.Visible(CellLabel(c, 2)));
        EXPECT_TRUE(hidden.Visible(CellLabel(c, 1)));
        EXPECT_TRUE(hidden.Visible(CellLabel(c, 3)));
        EXPECT_FALSE(january.Visible(CellLabel(c, 2)));
        EXPECT_TRUE(shown.Visible(CellLabel(c, 2)));
    }
    // January 2026 starts on a Thursday; its Solar days are set while hidden: 11 Dey 1404.
    EXPECT_EQ(january.Text(CellLabel(4, 1)), "1");
    EXPECT_EQ(january.Text(CellLabel(4, 2)), "11");
    EXPECT_EQ(shown.Text(CellLabel(4, 2)), "11");
}

TEST_F(CalendarPageTest, FingerScrollingStopsAtItsLimits) {
    // x 32 lies between two columns of cells, on the page itself.
    ASSERT_TRUE(
        RunTavim("wait idle\n"
                 "drag 32 120 32 20\n"
                 "dump up.json\n"
                 "drag 32 120 32 20\n"
                 "dump up2.json\n"
                 "drag 32 20 32 240\n"
                 "dump down.json\n"));
    const WindowDump up(Out("up.json"));
    const WindowDump up2(Out("up2.json"));
    const WindowDump down(Out("down.json"));
    // A 240 x 300 page: up by 35 while height - offset is at most 360, so twice.
    EXPECT_EQ(up.Rect(1151)[1], -70);
    EXPECT_EQ(up.Rect(1201)[1], 285 - 70);
    EXPECT_EQ(up2.Rect(1151)[1], -70);
    // Down again until the month list is back at the top, and no further.
    EXPECT_EQ(down.Rect(1151)[1], 0);
    EXPECT_EQ(down.Rect(1201)[1], 285);
}

TEST_F(CalendarPageTest, ExitRestoresTheShellAndEndsTavim) {
    // The program ends at the tap, before any later command.
    EXPECT_EQ(Run(TAVIM_PROGRAM, "wait idle\ndrag 32 120 32 20\nclick 1167\n"), 0);
    EXPECT_TRUE(Flags(ShellWindow::sipButton).visible);
    EXPECT_TRUE(Flags(ShellWindow::sipButton).enabled);
    EXPECT_TRUE(Flags(ShellWindow::menuBar).visible);
    EXPECT_TRUE(Flags(ShellWindow::taskBar).visible);
}

// The lists show the month of the device's own today, and the mark stands on it, also where the
// local date lies in another month (or Solar month) than the UTC date.
TEST_F(CalendarPageTest, TheListsShowTheLocalTodaysMonthAndMarkTheLocalToday) {
    struct Case {
        const char* clock;
        const char* zone;
        bool farsi;
        const char* month;  // the lists' texts
        const char* year;
        int k;            // the calendar of the lists: 1 Gregorian, 2 Solar
        const char* day;  // the marked day in that calendar
    };
    const Case cases[] = {
        // 01:30 on 1 January 2027 in Tehran.
        {"2026-12-31T22:00:00Z", "Asia/Tehran", false, "January", "2027", 1, "1"},
        // 01:30 on the 17th there.
        {"2026-12-16T22:00:00Z", "Asia/Tehran", false, "December", "2026", 1, "17"},
        // 00:30 on 1 Farvardin 1406 (21 March 2027) there, the UTC date still in Esfand.
        {"2027-03-20T21:00:00Z", "Asia/Tehran", true, "فروردین  ", "۱۴۰۶", 2, " ۱"},
        // 22:00 on 31 December 2026 in New York.
        {"2027-01-01T03:00:00Z", "America/New_York", false, "December", "2026", 1, "31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clock) + " " + c.zone);
        m_variables[device::kClockVariable] = c.clock;
        m_variables[device::kTimeZoneVariable] = c.zone;
        WriteSettings([&](SettingsRecord& r) { r[50] = c.farsi ? u'1' : u'0'; });
        ASSERT_TRUE(RunTavim("wait idle\ndump today.json\nsnapshot today.png\n"));
        const WindowDump d(Out("today.json"));
        EXPECT_EQ(d.Text(1151), c.month);
        EXPECT_EQ(d.Text(1152), c.year);
        std::vector<int> marked;
        for (int cell = 0; cell < 37; ++cell) {
            if (d.Text(CellLabel(cell, 0)) == "\u263C") {
                marked.push_back(cell);
            }
        }
        ASSERT_EQ(marked.size(), 1u);
        EXPECT_EQ(d.Text(CellLabel(marked[0], c.k)), c.day);
        const std::string shot = std::string("today-") + c.clock + "-" +
                                 (c.zone[0] == 'A' && c.zone[1] == 's' ? "tehran" : "new-york") +
                                 ".png";
        fs::copy_file(Out("today.png"), Out(shot), fs::copy_options::overwrite_existing);
        Keep(shot);
    }
}

// Whether the day labels of the grid are written in Persian digits: every labelled one in one
// script, or -1 when they are mixed or none is.
int GridInPersian(const WindowDump& d) {
    int persian = 0;
    int latin = 0;
    for (int cell = 0; cell < 37; ++cell) {
        for (int k = 1; k <= 3; ++k) {
            const std::string text = d.Text(CellLabel(cell, k));
            if (text.find_first_of("0123456789") != std::string::npos) {
                ++latin;
            } else if (text.find('\xDB') != std::string::npos) {  // U+06F0 to U+06F9
                ++persian;
            }
        }
    }
    if (persian > 0 && latin == 0) {
        return 1;
    }
    return latin > 0 && persian == 0 ? 0 : -1;
}

// A tick or a clear of "Farsi" is saved at once and takes effect at the next start; until then
// the page keeps its language, so its lists and its grid always agree.
TEST_F(CalendarPageTest, TheFarsiBoxIsSavedAtOnceAndTheGridKeepsTheListsLanguage) {
    struct Case {
        const char* name;
        bool farsi;          // the language of the start
        const char* script;  // ends with a dump after.json, or with EXIT
        const char* month;   // the lists after the script, when it dumps
        const char* year;
        int cell;  // where the 1st of that month stands, in the lists' calendar
    };
    const Case cases[] = {
        {"tick, then another month", false, "click 1154\npick 1151 5\ndump after.json\n", "June",
         "2026", 1},
        {"tick, then another year", false, "click 1154\npick 1152 \"2030\"\ndump after.json\n",
         "December", "2030", 0},
        {"tick, then EXIT", false, "click 1154\nsnapshot after.png\nclick 1167\n", nullptr, nullptr,
         0},
        {"clear, then EXIT", true, "click 1154\nsnapshot after.png\nclick 1167\n", nullptr, nullptr,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings([&](SettingsRecord& r) { r[50] = c.farsi ? u'1' : u'0'; });
        const bool exits = c.month == nullptr;
        ASSERT_EQ(Run(TAVIM_PROGRAM, std::string("wait idle\n") + c.script +
                                         (exits ? "" : "snapshot after.png\nquit\n")),
                  0);
        if (!exits) {
            const WindowDump after(Out("after.json"));
            EXPECT_EQ(after.Text(1151), c.month);
            EXPECT_EQ(after.Text(1152), c.year);
            EXPECT_EQ(after.Text(1150), "Sun");
            EXPECT_EQ(GridInPersian(after), 0);
            EXPECT_EQ(after.Text(CellLabel(c.cell, 1)), "1");
            EXPECT_EQ(after.Window(1154).value("checked", 0), 1);
        }
        const std::string shot = std::string("farsi-") + (c.farsi ? "clear" : "tick") + "-" +
                                 (exits ? "exit" : c.month) + ".png";
        fs::copy_file(Out("after.png"), Out(shot), fs::copy_options::overwrite_existing);
        Keep(shot);
        const std::string bytes = ReadFile(Storage("Windows/data.bin"));
        const SettingsRecord r =
            DecodeSettingsBytes(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
        EXPECT_EQ(r[50], c.farsi ? u'0' : u'1');
        // The next start speaks the saved language, lists and grid alike.
        ASSERT_TRUE(RunTavim("wait idle\ndump next.json\n"));
        const WindowDump next(Out("next.json"));
        EXPECT_EQ(next.Text(1150), c.farsi ? "Sun" : "جمعه");
        EXPECT_EQ(GridInPersian(next), c.farsi ? 0 : 1);
        EXPECT_EQ(next.Window(1154).value("checked", -1), c.farsi ? 0 : 1);
    }
}

}  // namespace
}  // namespace tavim::testing
