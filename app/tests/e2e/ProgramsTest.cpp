// Both programs end to end: the start, the tabs, a missing Pardel, a second start, Pardel alone.
#include "app/tests/e2e/ProgramFixture.h"

#include <algorithm>

namespace tavim::testing {
namespace {

namespace fs = std::filesystem;
using device::ShellWindow;
using namespace std::chrono_literals;

using ProgramsTest = ProgramFixture;

TEST_F(ProgramsTest, StartCoversTheScreenWithThePageOfTheFirstTabAndTheShellHidden) {
    DeviceProgram tavim(TAVIM_PROGRAM, WithScript("wait idle\n"
                                                  "dump start.json\n"
                                                  "snapshot start.png\n"
                                                  "wait 1500\n"
                                                  "quit\n"));
    ASSERT_TRUE(tavim.Started());
    ASSERT_TRUE(WaitForFile(Out("start.json")));
    // Pardel has come and gone: it showed the shell windows, the main dialog hid them again.
    for (const auto& window : m_device->State().FindTopLevelWindows()) {
        EXPECT_EQ(window.programPath.find(u"Pardel"), std::u16string::npos);
    }
    EXPECT_FALSE(Flags(ShellWindow::sipButton).visible);
    EXPECT_FALSE(Flags(ShellWindow::sipButton).enabled);
    EXPECT_FALSE(Flags(ShellWindow::menuBar).visible);
    EXPECT_FALSE(Flags(ShellWindow::taskBar).visible);
    const WindowDump dump(Out("start.json"));
    const auto dialogs = dump.OfClass("#32770");
    ASSERT_EQ(dialogs.size(), 4u) << dump.Dumped();  // the main dialog and its three pages
    EXPECT_EQ(dialogs[0]->value("text", std::string()), "Tavim");
    EXPECT_EQ(WindowDump::Box(*dialogs[0]), (std::vector<int>{0, 0, 240, 320}));
    EXPECT_TRUE(dialogs[0]->value("visible", false));
    EXPECT_EQ(dump.Rect(1000), (std::vector<int>{0, 0, 240, 320}));
    EXPECT_EQ(dump.Window(1000).value("selection", -1), 0);
    // The pages fill the display area above the tabs; only the first shows.
    std::vector<bool> shown;
    for (std::size_t i = 1; i < dialogs.size(); ++i) {
        EXPECT_EQ(WindowDump::Box(*dialogs[i]), (std::vector<int>{0, 0, 240, 300}));
        shown.push_back(dialogs[i]->value("visible", false));
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 1) << dump.Dumped();
    // The tab items keep their inserted texts, which the drawing never shows.
    const auto items = dump.Window(1000).value("items", nlohmann::json::array());
    ASSERT_EQ(items.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].value("text", std::string()), "Sample Tab " + std::to_string(i + 1));
    }

    EXPECT_EQ(tavim.Wait(), 0);
    // The end shows the shell again.
    EXPECT_TRUE(Flags(ShellWindow::sipButton).visible);
    EXPECT_TRUE(Flags(ShellWindow::sipButton).enabled);
    EXPECT_TRUE(Flags(ShellWindow::menuBar).visible);
    EXPECT_TRUE(Flags(ShellWindow::taskBar).visible);
}

TEST_F(ProgramsTest, EachTabIsDrawnInItsColoursAndAPickShowsExactlyItsPage) {
    DeviceProgram tavim(TAVIM_PROGRAM, WithScript("wait idle\n"
                                                  "snapshot tabs.png\n"
                                                  "dump tabs.json\n"
                                                  "pick 1000 2\n"
                                                  "dump tab2.json\n"
                                                  "snapshot tab2.png\n"
                                                  "pick 1000 0\n"
                                                  "dump tab0.json\n"
                                                  "snapshot tab0.png\n"
                                                  "pick 1000 1\n"
                                                  "dump tab1.json\n"
                                                  "snapshot tab1.png\n"
                                                  "quit\n"));
    ASSERT_TRUE(tavim.Started());
    EXPECT_EQ(tavim.Wait(), 0);
    const WindowDump start(Out("tabs.json"));
    const auto items = start.Window(1000).value("items", nlohmann::json::array());
    ASSERT_EQ(items.size(), 3u);
    const COLORREF fills[] = {0x9B9B9B, 0xCCCCCC, 0x736600};
    for (int tab : {0, 1, 2}) {
        SCOPED_TRACE(tab);
        const std::vector<int> item = WindowDump::Box(items[tab]);
        ASSERT_EQ(item.size(), 4u);
        EXPECT_EQ(PixelOf(Out("tabs.png"), item[0] + 4, item[1] + item[3] - 5), fills[tab]);
        const WindowDump dump(Out("tab" + std::to_string(tab) + ".json"));
        EXPECT_EQ(dump.Window(1000).value("selection", -1), tab);
        // Siblings are listed from the bottom up: only the page on top is shown.
        std::vector<bool> shown;
        for (const auto* page : dump.OfClass("#32770")) {
            if (WindowDump::Box(*page) == std::vector<int>{0, 0, 240, 300}) {
                shown.push_back(page->value("visible", false));
            }
        }
        EXPECT_EQ(shown, (std::vector<bool>{false, false, true})) << dump.Dumped();
        // The selected tab is raised and joined to its page: no edge line between them, its
        // outline reaching the band's far edge; the others lie below the line, shorter.
        const auto shot = Out("tab" + std::to_string(tab) + ".png");
        for (int other : {0, 1, 2}) {
            SCOPED_TRACE(other);
            const std::vector<int> r = WindowDump::Box(items[other]);
            const int middle = r[0] + r[2] / 2;
            const int top = r[1];
            const int last = r[1] + r[3] - 1;
            if (other == tab) {
                EXPECT_EQ(PixelOf(shot, middle, top), fills[other]);
                EXPECT_EQ(PixelOf(shot, middle, last), 0x000000u);
            } else {
                EXPECT_EQ(PixelOf(shot, middle, top), 0x000000u);
                EXPECT_EQ(PixelOf(shot, middle, last), 0xE0E0E0u);
            }
        }
    }
}

TEST_F(ProgramsTest, WithoutPardelOneMessageBoxAndTheApplicationEnds) {
    // Tavim alone in a folder of its own: its program folder has no Pardel.
    const fs::path alone = m_dir.Path() / "alone";
    fs::create_directories(alone);
    fs::copy_file(TAVIM_PROGRAM, alone / "Tavim");
    DeviceProgram tavim((alone / "Tavim").string(), WithScript("wait idle\n"
                                                               "dump box.json\n"
                                                               "click 1\n"));
    ASSERT_TRUE(tavim.Started());
    const auto exit = tavim.Wait();
    ASSERT_TRUE(exit.has_value());
    const WindowDump dump(Out("box.json"));
    int alerts = 0;
    int messages = 0;
    for (const auto* window : dump.OfClass("#32770")) {
        alerts += window->value("text", std::string()) == "Alert!";
    }
    for (const auto* window : dump.OfClass("STATIC")) {
        messages += window->value("text", std::string()) == "File Not Found";
    }
    EXPECT_EQ(alerts, 1) << dump.Dumped();
    EXPECT_EQ(messages, 1) << dump.Dumped();
    // The main dialog and the box: no page was made.
    EXPECT_EQ(dump.OfClass("#32770").size(), 2u) << dump.Dumped();
    EXPECT_TRUE(Flags(ShellWindow::taskBar).visible);
}

TEST_F(ProgramsTest, ASecondStartBringsTheFirstToTheFrontAndEnds) {
    DeviceProgram first(TAVIM_PROGRAM, WithScript("wait idle\n"
                                                  "dump first.json\n"
                                                  "wait 3000\n"
                                                  "dump after.json\n"
                                                  "quit\n"));
    ASSERT_TRUE(WaitForFile(Out("first.json")));
    // Without a script it says so and ends with 0; with one it says the script was not run and
    // ends with 2, so that no scripted check passes without running.
    struct Case {
        bool script;
        int code;
        const char* said;
    };
    for (const Case c :
         {Case{false, 0, "Tavim already runs on this device and was brought to the front\n"},
          Case{true, 2,
               "Tavim already runs on this device and was brought to the front; the device "
               "script was not run\n"}}) {
        SCOPED_TRACE(c.script ? "with a script" : "without a script");
        const auto errors = Out("second.txt");
        DeviceProgram second(
            TAVIM_PROGRAM,
            c.script ? WithScript("wait idle\ndump second.json\nquit\n", "second-script.txt")
                     : m_variables,
            {}, errors);
        EXPECT_EQ(second.Wait(15s), c.code);
        EXPECT_EQ(ReadFile(errors), c.said);
        EXPECT_FALSE(std::filesystem::exists(Out("second.json")));
    }
    EXPECT_FALSE(first.Wait(0ms).has_value());  // the first one runs on
    int tavims = 0;
    for (const auto& window : m_device->State().FindTopLevelWindows()) {
        tavims += window.programPath.find(u"Tavim") != std::u16string::npos;
    }
    EXPECT_EQ(tavims, 1);
    EXPECT_EQ(first.Wait(), 0);
}

TEST_F(ProgramsTest, PardelAloneShowsTheShellWindowsAndEndsByItself) {
    m_device->State().SetShellWindowVisible(ShellWindow::taskBar, false);
    m_device->State().SetShellWindowVisible(ShellWindow::menuBar, false);
    m_device->State().SetShellWindowVisible(ShellWindow::sipButton, false);
    DeviceProgram pardel(PARDEL_PROGRAM, m_variables);
    ASSERT_TRUE(pardel.Started());
    EXPECT_EQ(pardel.Wait(), 0);
    EXPECT_TRUE(Flags(ShellWindow::taskBar).visible);
    EXPECT_TRUE(Flags(ShellWindow::menuBar).visible);
    EXPECT_TRUE(Flags(ShellWindow::sipButton).visible);
}

}  // namespace
}  // namespace tavim::testing
