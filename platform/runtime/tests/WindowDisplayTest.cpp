// The window display on a real X server: the window's scale and place on the desktop, the
// stylus under the mouse, the window manager's close request, a second start raising the
// first, and a display that cannot be opened.
#include "platform/runtime/WindowDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/device/tests/DeviceFixture.h"
#include "platform/runtime/testing/WindowDump.h"
#include "platform/runtime/testing/XServer.h"
#include "platform/runtime/tests/ProbeProcess.h"

namespace tavim::testing {
namespace {

using device::WindowDisplay;
using device::WindowFrame;
using namespace std::chrono_literals;

TEST(WindowPlacementTest, TheLargestWholeScaleThatFitsWithTheFrame) {
    struct Case {
        int width, height;
        WindowFrame frame;
        int areaX, areaY, areaWidth, areaHeight;
        int scale, x, y;
    };
    const Case cases[] = {
        // 640 + 24 of frame is more than 600: scale 1, centred.
        {240, 320, {1, 23, 1, 1}, 0, 0, 800, 600, 1, 280, 151},
        {240, 320, {0, 0, 0, 0}, 0, 0, 800, 640, 2, 160, 0},
        {240, 320, {1, 23, 1, 1}, 0, 0, 1280, 1024, 3, 280, 43},
        // A desktop with a panel on the left and at the top.
        {240, 320, {2, 20, 2, 2}, 64, 30, 1856, 1050, 3, 632, 84},
        {320, 240, {1, 23, 1, 1}, 0, 0, 800, 600, 2, 80, 71},
        // Larger than the desktop: the frame's corner stays on it.
        {640, 480, {1, 23, 1, 1}, 10, 0, 600, 400, 1, 11, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " on " +
                     std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight));
        const auto place = WindowDisplay::PlaceOnDesktop(c.width, c.height, c.frame, c.areaX,
                                                         c.areaY, c.areaWidth, c.areaHeight);
        EXPECT_EQ(place.scale, c.scale);
        EXPECT_EQ(place.x, c.x);
        EXPECT_EQ(place.y, c.y);
    }
}

// A probe in a window on the test's X server, with a script that keeps dumping the window tree
// so that the test sees what its mouse did.
class WindowDisplayTest : public DeviceFixture {
  protected:
    std::map<std::string, std::string> InWindow(const XServer& x, const std::string& screen) {
        std::string script = "wait idle\n";
        for (int i = 0; i < 600; ++i) {
            script += "wait 50\ndump live.json\n";
        }
        auto variables = WithScript(script);
        variables[device::kDisplayVariable] = "window";
        variables[device::kScreenVariable] = screen;
        variables["DISPLAY"] = x.Display();
        variables["WAYLAND_DISPLAY"] = "";
        return variables;
    }

    // Waits until the probe's label reads as wanted; the last text read.
    std::string WaitForLabel(const std::function<bool(const std::string&)>& wanted) {
        std::string seen;
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < end) {
            const auto file = m_dir.Path() / "live.json";
            if (std::filesystem::exists(file)) {
                seen = WindowDump(file).Text(1003);
                if (wanted(seen)) {
                    break;
                }
            }
            std::this_thread::sleep_for(50ms);
        }
        return seen;
    }

    static WindowFrame FrameOf(const XServer& x, unsigned long window) {
        // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
        std::string text = x.Run("xprop -id " + std::to_string(window) + " _NET_FRAME_EXTENTS");
        WindowFrame frame;
        const auto eq = text.find('=');
        if (eq != std::string::npos) {
            for (char& c : text) {
                c = c == ',' ? ' ' : c;
            }
            std::istringstream(text.substr(eq + 1)) >> frame.left >> frame.right >> frame.top >>
                frame.bottom;
        }
        return frame;
    }
};

TEST_F(WindowDisplayTest, TheWindowFitsTheDesktopWhollyAtTheLargestWholeScale) {
    struct Case {
        int desktopWidth, desktopHeight;
        const char* screen;
        int width, height;
    };
    for (const Case c : {Case{800, 600, "240x320", 240, 320}, Case{1280, 1024, "240x320", 240, 320},
                         Case{1024, 768, "320x240", 320, 240}}) {
        SCOPED_TRACE(std::string(c.screen) + " on " + std::to_string(c.desktopWidth) + "x" +
                     std::to_string(c.desktopHeight));
        XServer x(c.desktopWidth, c.desktopHeight);
        TAVIM_REQUIRE_X_SERVER(x);
        ProbeProcess probe("dialog", InWindow(x, c.screen));
        const unsigned long window = x.WaitForWindow("device_probe - pocket device");
        ASSERT_NE(window, 0u);
        const auto g = x.WaitForPlacement(window);
        const WindowFrame frame = FrameOf(x, window);
        ASSERT_EQ(g.width % c.width, 0) << g.width;
        const int scale = g.width / c.width;
        EXPECT_EQ(g.height, c.height * scale);
        EXPECT_EQ(scale,
                  std::max(1, std::min((c.desktopWidth - frame.left - frame.right) / c.width,
                                       (c.desktopHeight - frame.top - frame.bottom) / c.height)));
        // Wholly on the screen, frame and all.
        EXPECT_GE(g.x - frame.left, 0);
        EXPECT_GE(g.y - frame.top, 0);
        EXPECT_LE(g.x + g.width + frame.right, c.desktopWidth);
        EXPECT_LE(g.y + g.height + frame.bottom, c.desktopHeight);
        x.Run("wmctrl -c 'device_probe - pocket device'");
        EXPECT_EQ(probe.Wait(20s), 0);
    }
}

TEST_F(WindowDisplayTest, TheStylusLandsOnTheDevicePixelUnderTheMouse) {
    XServer x(1024, 768);
    TAVIM_REQUIRE_X_SERVER(x);
    ProbeProcess probe("dialog", InWindow(x, "240x320"));
    const unsigned long window = x.WaitForWindow("device_probe - pocket device");
    ASSERT_NE(window, 0u);
    const auto g = x.WaitForPlacement(window);
    const int scale = g.width / 240;
    ASSERT_EQ(scale, 2);
    // The middle of device pixel (x, y) in the window.
    const auto at = [&](int px, int py) {
        return std::to_string(px * scale + scale / 2) + " " +
               std::to_string(py * scale + scale / 2);
    };
    const std::string id = std::to_string(window);
    x.Run("xdotool mousemove --window " + id + " " + at(30, 200) + " click 1");
    EXPECT_EQ(WaitForLabel([](const std::string& t) { return !t.empty(); }),
              "down 30,200 moves 0 up 30,200");
    x.Run("xdotool mousemove --window " + id + " " + at(20, 180) +
          " mousedown 1 mousemove --window " + id + " " + at(100, 220) + " mousemove --window " +
          id + " " + at(200, 260) + " mouseup 1");
    // The server may merge the moves; where the stroke begins and ends, and that it moved,
    // is what counts.
    const std::string stroke =
        WaitForLabel([](const std::string& t) { return t.starts_with("down 20,180"); });
    EXPECT_TRUE(stroke.starts_with("down 20,180 moves ")) << stroke;
    EXPECT_FALSE(stroke.starts_with("down 20,180 moves 0 ")) << stroke;
    EXPECT_TRUE(stroke.ends_with(" up 200,260")) << stroke;
    x.Run("wmctrl -c 'device_probe - pocket device'");
    EXPECT_EQ(probe.Wait(20s), 0);
}

// With each of SDL's renderers a host may give: the accelerated one and, without graphics
// acceleration, the software one (which once kept showing the first frame).
TEST_F(WindowDisplayTest, EachDevicePixelShowsAsASharpSquareOfItsColour) {
    for (const char* renderer : {"opengl", "software"}) {
        SCOPED_TRACE(renderer);
        XServer x(1024, 768);
        TAVIM_REQUIRE_X_SERVER(x);
        std::filesystem::remove(m_dir.Path() / "device.png");
        auto variables = WithScript("wait idle\nclick 1001\nsnapshot device.png\n");
        variables[device::kDisplayVariable] = "window";
        variables["DISPLAY"] = x.Display();
        variables["WAYLAND_DISPLAY"] = "";
        variables["SDL_RENDER_DRIVER"] = renderer;
        ProbeProcess probe("dialog", variables);
        const unsigned long window = x.WaitForWindow("device_probe - pocket device");
        ASSERT_NE(window, 0u);
        const auto shot = m_dir.Path() / "device.png";
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!std::filesystem::exists(shot) && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(50ms);
        }
        std::this_thread::sleep_for(200ms);  // written whole
        const auto device = LoadSnapshot(shot);
        ASSERT_TRUE(device);
        // The pixels that differ from the device's, each device pixel a 2 x 2 square; the last
        // frame may take a moment to reach the window.
        int wrong = -1;
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (wrong != 0 && std::chrono::steady_clock::now() < until) {
            const auto picture = x.Capture(window);
            if (picture.width != 480 || picture.height != 640) {
                std::this_thread::sleep_for(100ms);
                continue;
            }
            wrong = 0;
            for (int y = 0; y < 320; ++y) {
                for (int x2 = 0; x2 < 240; ++x2) {
                    const COLORREF c = device->At(x2, y);
                    // COLORREF is 0x00BBGGRR, the picture 0x00RRGGBB.
                    const std::uint32_t expected =
                        (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
                    for (int dy = 0; dy < 2; ++dy) {
                        for (int dx = 0; dx < 2; ++dx) {
                            wrong += picture.At(2 * x2 + dx, 2 * y + dy) != expected;
                        }
                    }
                }
            }
            // The task bar's clock may turn its minute meanwhile; nothing else may differ.
            if (wrong < 400) {
                break;
            }
            std::this_thread::sleep_for(100ms);
        }
        EXPECT_GE(wrong, 0) << "the window's pixels cannot be read";
        EXPECT_LT(wrong, 400);
        x.Run("wmctrl -c 'device_probe - pocket device'");
        EXPECT_EQ(probe.Wait(20s), 0);
    }
}

TEST_F(WindowDisplayTest, ASecondStartBringsTheFirstWindowBack) {
    XServer x(1024, 768);
    TAVIM_REQUIRE_X_SERVER(x);
    auto variables = InWindow(x, "240x320");
    ProbeProcess first("app", variables);
    const unsigned long window = x.WaitForWindow("device_probe - pocket device");
    ASSERT_NE(window, 0u);
    x.WaitForPlacement(window);
    x.Run("xdotool windowminimize --sync " + std::to_string(window));
    ASSERT_EQ(x.WaitForWindow("device_probe - pocket device", 1s), 0u);
    variables.erase(device::kScriptVariable);
    ProbeProcess second("app", variables);
    EXPECT_EQ(second.Wait(20s), 0);
    EXPECT_EQ(x.WaitForWindow("device_probe - pocket device"), window);
    x.Run("wmctrl -c 'device_probe - pocket device'");
    EXPECT_EQ(first.Wait(20s), 0);
}

TEST_F(WindowDisplayTest, AScriptThatEndsLeavesTheWindowToItsUser) {
    XServer x(1024, 768);
    TAVIM_REQUIRE_X_SERVER(x);
    auto variables = WithScript("wait idle\nclick 1001\n");
    variables[device::kDisplayVariable] = "window";
    variables["DISPLAY"] = x.Display();
    variables["WAYLAND_DISPLAY"] = "";
    ProbeProcess probe("dialog", variables);
    ASSERT_NE(x.WaitForWindow("device_probe - pocket device"), 0u);
    EXPECT_FALSE(probe.Wait(1500ms).has_value());
    x.Run("wmctrl -c 'device_probe - pocket device'");
    EXPECT_EQ(probe.Wait(20s), 0);
}

TEST_F(WindowDisplayTest, AWindowThatCannotOpenNamesTheDisplayAndTheWayOut) {
    // A display number that no server answers.
    int number = 900;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
        ++number;
    }
    auto variables = WithScript("wait idle\nquit\n");
    variables[device::kDisplayVariable] = "window";
    variables["DISPLAY"] = ":" + std::to_string(number);
    variables["WAYLAND_DISPLAY"] = "";
    const auto errors = m_dir.Path() / "errors.txt";
    ProbeProcess probe("dialog", variables, errors);
    EXPECT_EQ(probe.Wait(20s), 2);
    const std::string message = ReadFile(errors);
    EXPECT_NE(message.find("DISPLAY=:" + std::to_string(number)), std::string::npos) << message;
    EXPECT_NE(message.find("TAVIM_DEVICE_DISPLAY=headless"), std::string::npos) << message;
    EXPECT_NE(message.find("cannot open a window"), std::string::npos) << message;
}

}  // namespace
}  // namespace tavim::testing
