// Tavim in a window on a real X server, used with the mouse as a desktop user does: a click on
// each tab shows its page, a drag starts where it is pressed, the window manager's close request
// ends the program, and a second start brings the first one's window back.
#include <gtest/gtest.h>

#include "app/tests/e2e/ProgramFixture.h"
#include "platform/runtime/testing/XServer.h"

namespace tavim::testing {
namespace {

using namespace std::chrono_literals;

class WindowTest : public ProgramFixture {
  protected:
    // Tavim in a window on the server, with a script that keeps dumping the window tree.
    std::map<std::string, std::string> InWindow(const XServer& x) {
        std::string script = "wait idle\n";
        for (int i = 0; i < 600; ++i) {
            script += "wait 50\ndump live.json\n";
        }
        auto variables = WithScript(script);
        variables[device::kDisplayVariable] = "window";
        variables["DISPLAY"] = x.Display();
        variables["WAYLAND_DISPLAY"] = "";
        return variables;
    }

    // The newest dump once it satisfies the test; the last one read otherwise.
    nlohmann::json WaitForTabs(const std::function<bool(const nlohmann::json&)>& wanted) {
        nlohmann::json tabs;
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < end) {
            if (std::filesystem::exists(Out("live.json"))) {
                const WindowDump dump(Out("live.json"));
                m_pages.clear();
                for (const auto* page : dump.OfClass("#32770")) {
                    if (page->value("id", -1) != 0 || page->value("text", "") != "Tavim") {
                        m_pages.push_back(page->value("visible", false));
                    }
                }
                if (!dump.All(1000).empty()) {
                    tabs = dump.Window(1000);
                    if (wanted(tabs)) {
                        break;
                    }
                }
            }
            std::this_thread::sleep_for(50ms);
        }
        return tabs;
    }

    std::vector<bool> m_pages;  // whether each page showed, bottom up, in the last dump read
};

std::function<bool(const nlohmann::json&)> Selected(int tab) {
    return [tab](const nlohmann::json& tabs) { return tabs.value("selection", -1) == tab; };
}

TEST_F(WindowTest, ClicksPickTheTabsADragStartsWherePressedAndClosingEndsTheProgram) {
    XServer x(1024, 768);
    TAVIM_REQUIRE_X_SERVER(x);
    DeviceProgram tavim(TAVIM_PROGRAM, InWindow(x));
    const unsigned long window = x.WaitForWindow("Tavim - pocket device");
    ASSERT_NE(window, 0u);
    const nlohmann::json tabs = WaitForTabs(Selected(0));
    const auto items = tabs.value("items", nlohmann::json::array());
    ASSERT_EQ(items.size(), 3u) << tabs.dump();
    const auto g = x.WaitForPlacement(window);
    const int scale = g.width / 240;
    ASSERT_GE(scale, 1);
    const std::string id = std::to_string(window);
    // The window's point over the middle of a tab item.
    const auto over = [&](int tab) {
        const std::vector<int> r = WindowDump::Box(items[tab]);
        return std::to_string((r[0] + r[2] / 2) * scale) + " " +
               std::to_string((r[1] + r[3] / 2) * scale);
    };
    // A dump taken while the program handles a click may show the new selection with the old
    // page: the test waits for one that shows both.
    const std::vector<bool> topPageAlone{false, false, true};
    const auto shown = [&](int tab) {
        return [&, tab](const nlohmann::json& t) {
            return Selected(tab)(t) && m_pages == topPageAlone;
        };
    };
    for (int tab : {2, 0, 1}) {
        SCOPED_TRACE(tab);
        x.Run("xdotool mousemove --window " + id + " " + over(tab) + " click 1");
        EXPECT_EQ(WaitForTabs(shown(tab)).value("selection", -1), tab);
        // The main dialog, then its pages bottom up: the page of the tab is on top and alone shown.
        EXPECT_EQ(m_pages, topPageAlone);
    }
    // Pressed on the last tab, released over the first: the press picks.
    x.Run("xdotool mousemove --window " + id + " " + over(2) + " mousedown 1 mousemove --window " +
          id + " " + over(1) + " mousemove --window " + id + " " + over(0) + " mouseup 1");
    EXPECT_EQ(WaitForTabs(Selected(2)).value("selection", -1), 2);

    x.Run("wmctrl -c 'Tavim - pocket device'");
    EXPECT_EQ(tavim.Wait(20s), 0);
}

TEST_F(WindowTest, ASecondStartBringsTheFirstWindowToTheFront) {
    XServer x(1024, 768);
    TAVIM_REQUIRE_X_SERVER(x);
    auto variables = InWindow(x);
    DeviceProgram first(TAVIM_PROGRAM, variables);
    const unsigned long window = x.WaitForWindow("Tavim - pocket device");
    ASSERT_NE(window, 0u);
    WaitForTabs(Selected(0));
    x.Run("xdotool windowminimize --sync " + std::to_string(window));
    ASSERT_EQ(x.WaitForWindow("Tavim - pocket device", 1s), 0u);
    variables.erase(device::kScriptVariable);
    DeviceProgram second(TAVIM_PROGRAM, variables);
    EXPECT_EQ(second.Wait(20s), 0);
    EXPECT_EQ(x.WaitForWindow("Tavim - pocket device"), window);
    EXPECT_FALSE(first.Wait(0ms).has_value());
    x.Run("wmctrl -c 'Tavim - pocket device'");
    EXPECT_EQ(first.Wait(20s), 0);
}

}  // namespace
}  // namespace tavim::testing
