// The run command's headless tour of the tabs, on screens of several sizes and densities: a
// first start, which shows no box, and a place picked on the prayer-time tab.
#include <gtest/gtest.h>

#include "app/tests/e2e/ProgramFixture.h"

namespace tavim::testing {
namespace {

using TourTest = ProgramFixture;

TEST_F(TourTest, TheTourVisitsEveryTabOnEveryScreen) {
    struct Case {
        const char* screen;
        const char* dpi;
        int width, height;
    };
    for (const Case& c : {Case{"240x320", "96", 240, 320}, Case{"480x640", "192", 480, 640},
                          Case{"320x240", "131", 320, 240}}) {
        SCOPED_TRACE(std::string(c.screen) + " at " + c.dpi);
        RemoveSettings();  // the tour is a first start
        auto variables = WithScript(ReadFile(VISIT_TABS_SCRIPT), "visit-tabs.txt");
        variables[device::kScreenVariable] = c.screen;
        variables[device::kDpiVariable] = c.dpi;
        DeviceProgram tavim(TAVIM_PROGRAM, variables);
        ASSERT_TRUE(tavim.Started());
        EXPECT_EQ(tavim.Wait(), 0);
        const WindowDump dump(Out("windows.json"));
        EXPECT_EQ(dump.Window(1000).value("selection", -1), 2);
        const auto items = dump.Window(1000).value("items", nlohmann::json::array());
        ASSERT_EQ(items.size(), 3u);
        const char* shots[] = {"calendar.png", "prayer.png", "settings.png"};
        const COLORREF fills[] = {0x9B9B9B, 0xCCCCCC, 0x736600};
        for (int tab = 0; tab < 3; ++tab) {
            const std::vector<int> item = WindowDump::Box(items[tab]);
            // The whole screen, no more.
            EXPECT_NE(PixelOf(Out(shots[tab]), c.width - 1, c.height - 1), CLR_INVALID);
            EXPECT_EQ(PixelOf(Out(shots[tab]), c.width, c.height - 1), CLR_INVALID);
            EXPECT_EQ(PixelOf(Out(shots[tab]), item[0] + 4, item[1] + item[3] - 5), fills[tab]);
        }
    }
}

}  // namespace
}  // namespace tavim::testing
