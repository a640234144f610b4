// What a start draws reaches the window on a real X server: a first start on a fresh device and
// a start on a device whose settings file cannot be read (a folder in its place, so that its
// "File Error!" box waits at the start), several times each, show in the window exactly what
// the same start shows headless; and a click on the box's OK in the window closes the box.
#include <cairo.h>
#include <gtest/gtest.h>

#include "app/tests/e2e/ProgramFixture.h"
#include "platform/runtime/testing/XServer.h"

namespace tavim::testing {
namespace {

using namespace std::chrono_literals;

constexpr int kScale = 2;  // 240 x 320 on a 1024 x 768 desktop
constexpr int kOk = 1;     // the box's OK button

// The window's picture as PNG, to look at when it differs.
void SavePicture(const XServer::Picture& picture, const std::filesystem::path& file) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = picture.At(x, y);
        }
    }
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, file.c_str());
    cairo_surface_destroy(s);
}

class StartWindowTest : public ProgramFixture {
  protected:
    // A device without storage (a first start), or with a folder in place of its settings file.
    void PrepareDevice(bool folderInPlace) {
        std::filesystem::remove_all(Root() / "storage");
        if (folderInPlace) {
            std::filesystem::create_directories(Storage("Windows/data.bin"));
        }
    }

    std::map<std::string, std::string> InWindow(const XServer& x, const std::string& script) {
        auto variables = WithScript(script, "window-script.txt");
        variables[device::kDisplayVariable] = "window";
        variables["DISPLAY"] = x.Display();
        variables["WAYLAND_DISPLAY"] = "";
        return variables;
    }

    // The device pixels whose square in the window differs from the snapshot (-1 when the
    // window cannot be read), and the window's last picture. The last frame may take a moment
    // to reach the window.
    static std::pair<int, XServer::Picture> Differing(const XServer& x, unsigned long window,
                                                      const Snapshot& shot) {
        int wrong = -1;
        XServer::Picture picture;
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (wrong != 0 && std::chrono::steady_clock::now() < until) {
            picture = x.Capture(window);
            if (picture.width != shot.width * kScale || picture.height != shot.height * kScale) {
                std::this_thread::sleep_for(100ms);
                continue;
            }
            wrong = 0;
            for (int y = 0; y < shot.height; ++y) {
                for (int px = 0; px < shot.width; ++px) {
                    const COLORREF c = shot.At(px, y);
                    // COLORREF is 0x00BBGGRR, the picture 0x00RRGGBB.
                    const std::uint32_t expected =
                        (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
                    wrong +=
                        picture.At(px * kScale + kScale / 2, y * kScale + kScale / 2) != expected;
                }
            }
            if (wrong != 0) {
                std::this_thread::sleep_for(100ms);
            }
        }
        return {wrong, picture};
    }

    // The boxes (captioned "Tavim", smaller than the screen) in the newest dump.
    int Boxes() {
        const WindowDump dump(Out("live.json"));
        int boxes = 0;
        for (const auto& window : dump.Tree()) {
            const auto r = WindowDump::Box(window);
            boxes += window.value("class", "") == "#32770" && r[2] < 240;
        }
        return boxes;
    }
};

// The pixels of a box's caption bar (dark blue) in a snapshot.
int CaptionPixels(const Snapshot& shot) {
    int count = 0;
    for (const COLORREF c : shot.pixels) {
        count += GetRValue(c) < 40 && GetGValue(c) < 40 && GetBValue(c) > 100;
    }
    return count;
}

// The window shows the device's screen as the device drew it, and the start draws what it draws
// headless. (Where the box stands depends on whether the hidden task bar has given its place to
// the work area yet, so the box is looked for, not its place.)
TEST_F(StartWindowTest, EachStartShowsInTheWindowWhatItShowsHeadless) {
    XServer x(1024, 768);
    TAVIM_REQUIRE_X_SERVER(x);
    const std::filesystem::path kept(TAVIM_SNAPSHOT_DIR);
    std::filesystem::create_directories(kept);
    for (const bool folderInPlace : {false, true}) {
        for (int start = 0; start < 3; ++start) {
            const std::string name =
                std::string(folderInPlace ? "folder" : "fresh") + "-" + std::to_string(start);
            SCOPED_TRACE(name);
            PrepareDevice(folderInPlace);
            std::filesystem::remove(Out("headless.png"));
            ASSERT_EQ(Run(TAVIM_PROGRAM, "wait idle\nwait 500\nsnapshot headless.png\nquit\n"), 0);
            const auto headless = LoadSnapshot(Out("headless.png"));
            ASSERT_TRUE(headless);

            PrepareDevice(folderInPlace);
            std::filesystem::remove(Out("device.png"));
            DeviceProgram tavim(
                TAVIM_PROGRAM,
                InWindow(x, "wait idle\nwait 500\nsnapshot device.png\nwait 60000\n"));
            const unsigned long window = x.WaitForWindow("Tavim - pocket device");
            ASSERT_NE(window, 0u);
            x.WaitForPlacement(window);
            ASSERT_TRUE(WaitForFile(Out("device.png")));
            const auto device = LoadSnapshot(Out("device.png"));
            ASSERT_TRUE(device);
            const auto [wrong, picture] = Differing(x, window, *device);
            EXPECT_EQ(wrong, 0);
            if (start == 0 || wrong != 0) {
                SavePicture(picture, kept / ("start-" + name + "-window.png"));
                std::filesystem::copy_file(Out("headless.png"),
                                           kept / ("start-" + name + "-headless.png"),
                                           std::filesystem::copy_options::overwrite_existing);
            }
            // A box in the window exactly when there is one headless; always on the folder.
            EXPECT_EQ(CaptionPixels(*device) > 1000, CaptionPixels(*headless) > 1000);
            if (folderInPlace) {
                EXPECT_GT(CaptionPixels(*device), 1000);
            }
            x.Run("wmctrl -c 'Tavim - pocket device'");
            EXPECT_EQ(tavim.Wait(30s), 0);
        }
    }
}

TEST_F(StartWindowTest, AClickOnOkInTheWindowClosesTheBoxOfTheStart) {
    XServer x(1024, 768);
    TAVIM_REQUIRE_X_SERVER(x);
    PrepareDevice(true);
    std::string script = "wait idle\n";
    for (int i = 0; i < 600; ++i) {
        script += "dump live.json\nwait 50\n";
    }
    DeviceProgram tavim(TAVIM_PROGRAM, InWindow(x, script));
    const unsigned long window = x.WaitForWindow("Tavim - pocket device");
    ASSERT_NE(window, 0u);
    x.WaitForPlacement(window);
    ASSERT_TRUE(WaitForFile(Out("live.json")));
    ASSERT_GE(Boxes(), 1);
    // OK, box by box, as the user clicks it (this device's start says it three times); the
    // start then goes on to the calendar.
    for (int click = 0; click < 6 && Boxes() > 0; ++click) {
        const auto ok = WindowDump(Out("live.json")).Rect(kOk);
        ASSERT_EQ(ok.size(), 4u);
        x.Run("xdotool mousemove --window " + std::to_string(window) + " " +
              std::to_string((ok[0] + ok[2] / 2) * kScale) + " " +
              std::to_string((ok[1] + ok[3] / 2) * kScale) + " click 1");
        // A dump written after the click has been handled.
        std::this_thread::sleep_for(300ms);
        std::filesystem::remove(Out("live.json"));
        ASSERT_TRUE(WaitForFile(Out("live.json")));
    }
    ASSERT_TRUE(WaitForFile(Out("live.json")));
    EXPECT_EQ(Boxes(), 0);
    EXPECT_TRUE(WindowDump(Out("live.json")).Visible(1167));  // the calendar's EXIT
    x.Run("wmctrl -c 'Tavim - pocket device'");
    EXPECT_EQ(tavim.Wait(30s), 0);
}

}  // namespace
}  // namespace tavim::testing
