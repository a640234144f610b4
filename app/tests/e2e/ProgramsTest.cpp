// Both programs end to end: the start, the tabs, a missing Pardel, a second start, Pardel alone.
#include "app/tests/e2e/ProgramFixture.h"

namespace tavim::testing {
namespace {

namespace fs = std::filesystem;
using device::ShellWindow;
using namespace std::chrono_literals;

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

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
    const std::string dump = ReadFile(Out("start.json"));
    EXPECT_NE(dump.find(R"("text": "Tavim", "rect": [0, 0, 240, 320], "visible": true)"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find(R"("id": 1000, "text": "", "rect": [0, 0, 240, 320], "visible": true, )"
                        R"("enabled": true, "selection": 0)"),
              std::string::npos)
        << dump;
    EXPECT_EQ(Count(dump, R"("rect": [0, 0, 240, 300], "visible": true)"), 1) << dump;
    EXPECT_EQ(Count(dump, R"("rect": [0, 0, 240, 300], "visible": false)"), 2) << dump;
    EXPECT_EQ(dump.find("Sample Tab"), std::string::npos);

    EXPECT_EQ(tavim.Wait(), 0);
    // The end shows the shell again.
    EXPECT_TRUE(Flags(ShellWindow::sipButton).visible);
    EXPECT_TRUE(Flags(ShellWindow::sipButton).enabled);
    EXPECT_TRUE(Flags(ShellWindow::menuBar).visible);
    EXPECT_TRUE(Flags(ShellWindow::taskBar).visible);
}

TEST_F(ProgramsTest, EachTabIsDrawnInItsColoursAndATapShowsExactlyItsPage) {
    DeviceProgram tavim(TAVIM_PROGRAM, WithScript("wait idle\n"
                                                  "snapshot tabs.png\n"
                                                  "tap 200 310\n"
                                                  "dump tab2.json\n"
                                                  "tap 40 310\n"
                                                  "dump tab0.json\n"
                                                  "tap 120 310\n"
                                                  "dump tab1.json\n"
                                                  "quit\n"));
    ASSERT_TRUE(tavim.Started());
    EXPECT_EQ(tavim.Wait(), 0);
    EXPECT_EQ(PixelOf(Out("tabs.png"), 4, 312), 0x9B9B9Bu);
    EXPECT_EQ(PixelOf(Out("tabs.png"), 84, 312), 0xCCCCCCu);
    EXPECT_EQ(PixelOf(Out("tabs.png"), 164, 312), 0x736600u);
    for (int tab : {0, 1, 2}) {
        SCOPED_TRACE(tab);
        const std::string dump = ReadFile(Out(("tab" + std::to_string(tab) + ".json").c_str()));
        EXPECT_NE(dump.find(R"("selection": )" + std::to_string(tab)), std::string::npos);
        // Siblings are listed from the bottom up: only the page on top is shown.
        const std::string page = R"("rect": [0, 0, 240, 300], "visible": )";
        std::vector<bool> shown;
        for (auto at = dump.find(page); at != std::string::npos; at = dump.find(page, at + 1)) {
            shown.push_back(dump.compare(at + page.size(), 4, "true") == 0);
        }
        EXPECT_EQ(shown, (std::vector<bool>{false, false, true})) << dump;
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
    const std::string dump = ReadFile(Out("box.json"));
    EXPECT_EQ(Count(dump, R"("text": "Alert!")"), 1) << dump;
    EXPECT_EQ(Count(dump, R"("text": "File Not Found")"), 1) << dump;
    // The main dialog and the box: no page was made.
    EXPECT_EQ(Count(dump, R"("class": "#32770")"), 2) << dump;
    EXPECT_TRUE(Flags(ShellWindow::taskBar).visible);
}

TEST_F(ProgramsTest, ASecondStartBringsTheFirstToTheFrontAndEnds) {
    DeviceProgram first(TAVIM_PROGRAM, WithScript("wait idle\n"
                                                  "dump first.json\n"
                                                  "wait 3000\n"
                                                  "dump after.json\n"
                                                  "quit\n"));
    ASSERT_TRUE(WaitForFile(Out("first.json")));
    DeviceProgram second(TAVIM_PROGRAM, m_variables);
    EXPECT_EQ(second.Wait(15s), 0);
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
