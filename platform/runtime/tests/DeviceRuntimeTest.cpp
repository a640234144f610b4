/*
 * Tests the runtime that lets several programs share one emulated device, with a few tests at the
 * end that need no device at all. The fixture hooks a window directory, built on the device's
 * shared state, into the process-wide WindowManager. Window and shell calls in this process then
 * see changes that other programs make through that state. Probe programs run as child processes
 * started from the fixture's variables. They report back through their exit code, JSON window
 * dumps, PNG snapshots, an error-text file or files in the device, and each test reads these after
 * the probe ends or once it shows it is ready.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/base/LastError.h"
#include "platform/device/Device.h"
#include "platform/device/tests/DeviceFixture.h"
#include "platform/runtime/DeviceMonitor.h"
#include "platform/runtime/DeviceScript.h"
#include "platform/runtime/DeviceWindowDirectory.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/testing/WindowDump.h"
#include "platform/runtime/testing/XServer.h"
#include "platform/runtime/tests/ProbeProcess.h"
#include "platform/shell/ShellApi.h"
#include "platform/shell/ShellWindows.h"
#include "platform/win/Win.h"
#include "platform/win/WindowManager.h"

namespace tavim::testing {
namespace {

using device::ShellWindow;

// The test process is one program of a device in a root of its own; probes join that device.
class DeviceRuntimeTest : public DeviceFixture {
  protected:
    // The base fixture must run first, because m_device only exists after it; the directory is
    // then lent to the WindowManager singleton for the length of one test.
    void SetUp() override {
        DeviceFixture::SetUp();
        m_directory = std::make_unique<device::DeviceWindowDirectory>(m_device->State());
        WindowManager::Instance().SetDirectory(m_directory.get());
    }
    void TearDown() override {
        // The singleton is unhooked before the directory is destroyed, so it never holds a
        // dangling pointer. The base teardown runs last, after everything that reads the device is
        // gone.
        WindowManager::Instance().SetDirectory(nullptr);
        m_directory.reset();
        DeviceFixture::TearDown();
    }

    // Owned here and lent as a raw pointer to the WindowManager between SetUp and TearDown.
    std::unique_ptr<device::DeviceWindowDirectory> m_directory;
};

// Lines of the text that begin so (a sanitizer's summary may follow a program's own lines).
int CountLines(const std::string& text, const std::string& start) {
    // getline strips each newline, and starts_with yields a bool that adds 0 or 1. For example,
    // "device script x\nother\n" with start "device script " counts 1; empty text counts 0.
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        count += line.starts_with(start);
    }
    return count;
}

// Formats a rectangle as "left,top,right,bottom", so a failed comparison prints all four edges;
// RECT{5, 5, 25, 25} gives "5,5,25,25".
std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// A decoded image stored row by row, exactly width pixels per row with no padding.
struct Png {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB
    COLORREF At(int x, int y) const {
        // Callers must keep x and y inside the image, since the index y * width + x is used
        // unchecked.
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
        // The top byte is dropped and the three channel bytes are repacked with RGB, so results
        // compare directly with RGB(...) literals and with Surface::GetPixel.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};

// Returns nullopt when the path cannot be decoded as a PNG. Otherwise the image is painted onto an
// RGB24 surface, so the pixel layout is the same whatever format the file used.
std::optional<Png> LoadPng(const std::filesystem::path& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports failure through an error-state surface rather than null, and that surface
    // still has to be destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    cairo_surface_t* image = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Flushing finishes any pending drawing before the raw pixel memory is read.
    cairo_surface_flush(image);
    Png png;
    png.width = cairo_image_surface_get_width(image);
    png.height = cairo_image_surface_get_height(image);
    // Rows may be padded, so each row starts at y * stride rather than at y * width * 4, and only
    // width pixels are copied from it.
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    for (int y = 0; y < png.height; ++y) {
        // In RGB24 each pixel is one native-endian 32-bit word with the top byte unused, which is
        // the layout that At unpacks.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        png.pixels.insert(png.pixels.end(), row, row + png.width);
    }
    cairo_surface_destroy(image);
    cairo_surface_destroy(s);
    return png;
}

TEST_F(DeviceRuntimeTest, ShellWindowsAreSharedByThePrograms) {
    // The bars are looked up by kind in this process, while the probes below reach the same
    // windows from their own processes.
    HWND taskBar = FindShellWindow(ShellWindowKind::taskBar);
    HWND sip = FindShellWindow(ShellWindowKind::sipButton);
    ASSERT_NE(taskBar, nullptr);
    ASSERT_NE(sip, nullptr);
    EXPECT_TRUE(IsWindowVisible(taskBar));
    EXPECT_EQ(FindWindow(u"hhtaskbar", nullptr), taskBar);  // classes compare without case

    // Another program hides them; this one sees it.
    ProbeProcess hide("hide", m_variables);
    // Waiting for the hiding probe to end ensures its change is in the shared state before the
    // checks below read it.
    ASSERT_EQ(hide.Wait(), 0);
    EXPECT_FALSE(IsWindowVisible(taskBar));
    EXPECT_FALSE(IsWindowVisible(sip));
    EXPECT_FALSE(IsWindowEnabled(sip));
    EXPECT_TRUE(IsWindowVisible(FindShellWindow(ShellWindowKind::menuBar)));

    // This one shows the task bar and enables the button; the other sees that.
    EXPECT_FALSE(ShowWindow(taskBar, SW_SHOW));  // it was hidden
    EXPECT_TRUE(EnableWindow(sip, TRUE));        // it was disabled
    ProbeProcess report("report", m_variables);
    // The report probe encodes what it saw as bits in its exit code; three bits set give 11.
    EXPECT_EQ(report.Wait(), 1 | 2 | 8);
}

TEST_F(DeviceRuntimeTest, TheChromeFollowsTheSharedFlags) {
    // Held for the whole test, so this process has a monitor of the device state and directory
    // while the shared flag is flipped below; its Chrome() is read at the end.
    device::DeviceMonitor monitor(m_device->State(), *m_directory);
    Surface& surface = WindowManager::Instance().GetScreen().GetSurface();
    const auto pixel = [&](int x, int y) {
        // The backend mutex keeps the read from racing with drawing on the screen surface.
        std::lock_guard lock(WindowManager::Instance().GetScreen().Backend().Mutex());
        return surface.GetPixel(x, y);
    };
    RECT area;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    // The work area starts just below the task bar, at its 96 DPI height.
    EXPECT_EQ(area.top, ShellBarHeight(96));
    EXPECT_EQ(pixel(120, 3), RGB(0, 48, 135));
    EXPECT_EQ(pixel(5, 318), RGB(210, 210, 210));

    // Another program would do the same through the shared state.
    m_device->State().SetShellWindowVisible(ShellWindow::taskBar, false);
    // The redraw after a flag change is not immediate, so the pixel is polled every 10 ms for up
    // to 5 s; the EXPECT after the loop reports a timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (pixel(120, 3) != RGB(0, 0, 0) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(pixel(120, 3), RGB(0, 0, 0));  // the desktop shows where the task bar was
    SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(monitor.Chrome().time, u"08:05");  // the device's clock, in its zone
    // Shows the task bar again, so the state is left as the test found it.
    m_device->State().SetShellWindowVisible(ShellWindow::taskBar, true);
}

TEST_F(DeviceRuntimeTest, FullScreenSwitchesTheSharedFlags) {
    // A plain visible popup is enough as the window handle that SHFullScreen needs.
    HWND window = CreateWindowEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    struct Case {
        DWORD state;
        bool taskBar, sip, startIcon;
    };
    // The cases run in order, and each starts from the flags the previous one left. The second
    // case hides only the start icon, yet the task bar and button stay hidden from the first.
    const Case cases[] = {
        {SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON, false, false, true},
        {SHFS_HIDESTARTICON, false, false, false},
        {SHFS_SHOWTASKBAR, true, false, false},
        {SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON, true, true, true},
        {SHFS_HIDETASKBAR | SHFS_SHOWTASKBAR, false, true, true},  // hiding wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_TRUE(SHFullScreen(window, c.state));
        EXPECT_EQ(Flags(ShellWindow::taskBar).visible, c.taskBar);
        EXPECT_EQ(Flags(ShellWindow::sipButton).visible, c.sip);
        EXPECT_EQ(SHStartIconVisible(), c.startIcon);
    }
    // No case names the menu bar, so it stays visible throughout.
    EXPECT_TRUE(Flags(ShellWindow::menuBar).visible);
    // A null window fails, and so does a zero state with no bit to act on.
    EXPECT_FALSE(SHFullScreen(nullptr, SHFS_SHOWTASKBAR));
    EXPECT_FALSE(SHFullScreen(window, 0));
    // Leaves the task bar shown; the result does not matter here.
    SHFullScreen(window, SHFS_SHOWTASKBAR);
    DestroyWindow(window);
}

TEST_F(DeviceRuntimeTest, InitDialogSizesBetweenTheShownBars) {
    HWND dialog = CreateWindowEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, nullptr,
                                 nullptr, nullptr, nullptr);
    // Bar height at 96 DPI; the expected rectangles assume a 240 x 320 screen.
    const int bar = ShellBarHeight(96);
    struct Case {
        DWORD flags;
        bool taskBarShown;
        RECT expected;
    };
    // With the task bar shown, a full-screen size puts the top at bar and the bottom at 320 - bar,
    // leaving room for a menu bar. Adding FULLSCREENNOMENUBAR runs to 320. With the task bar
    // hidden, the top moves up to 0.
    const Case cases[] = {
        {SHIDIF_SIZEDLGFULLSCREEN, true, {0, bar, 240, 320 - bar}},
        {SHIDIF_SIZEDLG, true, {0, bar, 240, 320 - bar}},
        {SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_FULLSCREENNOMENUBAR, true, {0, bar, 240, 320}},
        {SHIDIF_FULLSCREENNOMENUBAR, false, {0, 0, 240, 320}},
        {SHIDIF_SIZEDLGFULLSCREEN, false, {0, 0, 240, 320 - bar}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Each case sets the task bar itself, so here the order of the cases does not matter.
        m_device->State().SetShellWindowVisible(ShellWindow::taskBar, c.taskBarShown);
        SHINITDLGINFO info{SHIDIM_FLAGS, dialog, c.flags};
        EXPECT_TRUE(SHInitDialog(&info));
        RECT r;
        GetWindowRect(dialog, &r);
        EXPECT_EQ(Text(r), Text(c.expected));
    }
    // The done button only marks the caption; the sip flag moves nothing.
    MoveWindow(dialog, 5, 5, 20, 20, FALSE);
    SHINITDLGINFO done{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN};
    EXPECT_TRUE(SHInitDialog(&done));
    EXPECT_NE(static_cast<DWORD>(GetWindowLong(dialog, GWL_EXSTYLE)) & WS_EX_CAPTIONOKBTN, 0u);
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(Text(r), Text(RECT{5, 5, 25, 25}));

    // Without SHIDIM_FLAGS in the mask the flags are not taken; that call fails, and so does one
    // with no info at all.
    SHINITDLGINFO noMask{0, dialog, SHIDIF_SIZEDLG};
    EXPECT_FALSE(SHInitDialog(&noMask));
    EXPECT_FALSE(SHInitDialog(nullptr));

    // No toolbar resource, no menu bar; with one, a menu bar across the bottom.
    SHMENUBARINFO menu{};
    menu.cbSize = sizeof menu;
    menu.hwndParent = dialog;
    menu.nToolBarId = 100;
    EXPECT_FALSE(SHCreateMenuBar(&menu));
    EXPECT_EQ(menu.hwndMB, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    // Registers id 101 for the null module, after which creation succeeds and places the bar in a
    // band bar pixels high at the bottom.
    RegisterMenuBarResource(nullptr, 101);
    menu.nToolBarId = 101;
    EXPECT_TRUE(SHCreateMenuBar(&menu));
    ASSERT_NE(menu.hwndMB, nullptr);
    GetWindowRect(menu.hwndMB, &r);
    EXPECT_EQ(Text(r), Text(RECT{0, 320 - bar, 240, 320}));
    // The menu bar is destroyed before its parent dialog, and the task bar is shown again
    // afterwards.
    DestroyWindow(menu.hwndMB);
    DestroyWindow(dialog);
    m_device->State().SetShellWindowVisible(ShellWindow::taskBar, true);
}

TEST_F(DeviceRuntimeTest, ScriptDrivesAProgramHeadless) {
    // Lines starting with # are skipped. The script presses button 1001, dumps the tree, picks the
    // entry "Beta" of control 1002 by text, takes a snapshot, dumps again and quits.
    ProbeProcess probe("dialog", WithScript("# a tour of the probe\n"
                                            "wait idle\n"
                                            "click 1001\n"
                                            "dump pressed.json\n"
                                            "pick 1002 \"Beta\"\n"
                                            "snapshot shot.png\n"
                                            "dump tree.json\n"
                                            "quit\n"));
    ASSERT_EQ(probe.Wait(), 0);
    // Control 1003 shows the outcome of the last action, read from the first dump.
    EXPECT_EQ(WindowDump(m_dir.Path() / "pressed.json").Text(1003), "pressed");
    const WindowDump tree(m_dir.Path() / "tree.json");
    EXPECT_EQ(tree.Text(1003), "Beta");
    // Picking "Beta" by text leaves selection index 1 on control 1002.
    EXPECT_EQ(tree.Window(1002).value("selection", -1), 1);
    // Exactly one window of the dialog class is open.
    EXPECT_EQ(tree.OfClass("#32770").size(), 1u);

    const auto png = LoadPng(m_dir.Path() / "shot.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 240);
    EXPECT_EQ(png->height, 320);
    // The chrome around the dialog, which covers the area between the bars.
    EXPECT_EQ(png->At(120, 3), RGB(0, 48, 135));     // task bar
    EXPECT_EQ(png->At(5, 318), RGB(210, 210, 210));  // menu bar
    EXPECT_EQ(png->At(230, 250), RGB(0, 128, 0));    // the dialog's own background
}

TEST_F(DeviceRuntimeTest, ScriptSetsTheClockAndFeedsPositions) {
    // An empty NMEA log is enough as the GPS source, since the fed position comes from the
    // script's gps command.
    const auto log = m_dir.Path() / "empty.nmea";
    std::ofstream(log).flush();
    auto variables = WithScript(
        "wait idle\nclock 2011-03-20T12:00:00Z\ngps 35.6892 -51.389\n"
        "click 1001\ndump fed.json\nquit\n");
    // The GPS variable takes the form "nmea:" followed by the log's path.
    variables[device::kGpsVariable] = "nmea:" + log.string();
    ProbeProcess probe("gps", variables);
    ASSERT_EQ(probe.Wait(), 0);
    // Both coordinates are printed with four decimals, so -51.389 reads back as -51.3890.
    EXPECT_EQ(WindowDump(m_dir.Path() / "fed.json").Text(1003), "35.6892 -51.3890");
    const auto clock = m_device->State().GetClockOverride();
    ASSERT_TRUE(clock);
    // 2011-03-20T12:00:00Z is 1300622400 seconds after the epoch, times 1,000,000 for
    // microseconds.
    EXPECT_EQ(clock->utcMicros, 1300622400'000'000);
    // The clock set by the script is frozen rather than running on from the given time.
    EXPECT_TRUE(clock->frozen);
}

TEST_F(DeviceRuntimeTest, AFailingScriptEndsTheProgramWithItsLine) {
    // Exit code 2 marks a failed script, whether a line cannot be parsed, like an unknown command,
    // or cannot act, like a click on a control that does not exist.
    ProbeProcess unknown("dialog", WithScript("wait idle\nfrobnicate 3\n"));
    EXPECT_EQ(unknown.Wait(), 2);
    ProbeProcess missing("dialog", WithScript("wait idle\nclick 4242\nquit\n"));
    EXPECT_EQ(missing.Wait(), 2);
}

TEST_F(DeviceRuntimeTest, AHeadlessScriptThatEndsWithoutQuitEndsTheProgramSayingSo) {
    const auto errors = m_dir.Path() / "errors.txt";
    // The third argument is the file that receives the probe's error text.
    ProbeProcess probe("dialog", WithScript("wait idle\nclick 1001\n"), errors);
    // Running out of lines still ends with 0, but the end is reported exactly once.
    EXPECT_EQ(probe.Wait(), 0);
    const std::string said = ReadFile(errors);
    EXPECT_EQ(CountLines(said, "device script "), 1) << said;
    EXPECT_NE(said.find("ended without quit"), std::string::npos) << said;
}

TEST_F(DeviceRuntimeTest, ScriptCommandsThatCannotActFailTheScriptWithTheirLine) {
    // Each command fails when run. x = 240 is past the last column 239, and the drag's end y = 320
    // is past the last row 319. Control 1003 takes no pick, 1002 has no fourth entry, and 4242
    // does not exist.
    const std::pair<const char*, const char*> cases[] = {
        {"tap 240 10", "240 10 lies outside the 240 x 320 screen"},
        {"tap 10 -1", "10 -1 lies outside"},
        {"drag 10 10 10 320", "10 320 lies outside"},
        {"pick 1003 0", "neither a combo box nor a tab control"},
        {"pick 1002 3", "has no such entry"},
        {"pick 4242 0", "no visible control 4242"},
    };
    for (const auto& [command, message] : cases) {
        SCOPED_TRACE(command);
        const auto errors = m_dir.Path() / "errors.txt";
        ProbeProcess probe("dialog", WithScript(std::string("wait idle\n") + command + "\nquit\n"),
                           errors);
        EXPECT_EQ(probe.Wait(), 2);
        const std::string said = ReadFile(errors);
        EXPECT_NE(said.find("line 2: "), std::string::npos) << said;
        EXPECT_NE(said.find(message), std::string::npos) << said;
    }
}

// The combo box shows only its right-hand end beside the covering window, the button nothing.
TEST_F(DeviceRuntimeTest, ScriptTapsReachAControlWhereItShowsAndFailWhereNothingShows) {
    // The pick succeeds because the visible end of the combo box can still be reached; the click
    // on button 1001 fails because none of the button shows.
    ProbeProcess picked("covered", WithScript("wait idle\npick 1002 \"Beta\"\ndump picked.json\n"
                                              "quit\n"));
    ASSERT_EQ(picked.Wait(), 0);
    EXPECT_EQ(WindowDump(m_dir.Path() / "picked.json").Text(1003), "Beta");

    const auto errors = m_dir.Path() / "errors.txt";
    ProbeProcess pressed("covered", WithScript("wait idle\nclick 1001\nquit\n"), errors);
    EXPECT_EQ(pressed.Wait(), 2);
    const std::string said = ReadFile(errors);
    // The whole message is matched, newline included, so it also names the covering window's
    // class.
    EXPECT_NE(said.find("line 2: control 1001 is covered by window ProbeCover\n"),
              std::string::npos)
        << said;
}

TEST_F(DeviceRuntimeTest, SettingsThatCannotBeUsedAreRefusedAtTheStart) {
    // A regular file, so a path beneath it cannot be a directory.
    const auto file = m_dir.Path() / "a-file";
    std::ofstream(file) << "not a folder";
    struct Case {
        const char* variable;
        std::string value;
        const char* says;
    };
    // Each bad value must be refused before the script runs. The message quotes the setting as
    // variable="value" and gives the reason.
    const Case cases[] = {
        {device::kGpsVariable, "nmea:" + (m_dir.Path() / "missing.nmea").string(),
         "is not a file that can be read"},
        {device::kGpsVariable, "nmea:" + m_dir.Path().string(), "is not a file that can be read"},
        {device::kProgramsVariable, (m_dir.Path() / "no-such-folder").string(), "is not a folder"},
        {device::kRootVariable, (file / "device").string(), "expected a directory"},
        {device::kScreenVariable, "320x240,portrait", "320x240 is landscape"},
        {device::kScreenVariable, "240x320,landscape", "240x320 is portrait"},
        {device::kDisplayVariable, "projector", "window or headless"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
        // Each case starts from fresh variables with a trivial script, so only the one bad setting
        // can stop the start.
        auto variables = WithScript("wait idle\nquit\n");
        variables[c.variable] = c.value;
        const auto errors = m_dir.Path() / "errors.txt";
        ProbeProcess probe("dialog", variables, errors);
        EXPECT_EQ(probe.Wait(), 2);
        const std::string said = ReadFile(errors);
        EXPECT_NE(said.find(std::string(c.variable) + "=\"" + c.value + "\""), std::string::npos)
            << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // The refusal is printed once, not repeated by later layers.
        EXPECT_EQ(CountLines(said, "tavim device: "), 1) << said;
    }
}

TEST_F(DeviceRuntimeTest, TheWindowDisplayRunsWithoutAHostDesktop) {
    auto variables = WithScript("wait idle\nclick 1001\nsnapshot window.png\nquit\n");
    variables[device::kDisplayVariable] = "window";
    // SDL's dummy video driver: the whole window path runs, with no desktop to show it on.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ProbeProcess probe("dialog", variables);
    ::unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(probe.Wait(), 0);
    // Only checks that the window display produced a readable snapshot.
    EXPECT_TRUE(LoadPng(m_dir.Path() / "window.png"));
}

TEST_F(DeviceRuntimeTest, ASecondStartBringsTheFirstToTheFrontAndEnds) {
    // The long wait keeps the first start alive while the second one runs and hands over to it.
    ProbeProcess first("app", WithScript("wait idle\nwait 4000\ndump first.json\nquit\n"));
    // The first start's main window appears in the device's table.
    const std::u16string program = u"\\Program Files\\device_probe.exe";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Ready once the program is registered as running and its ProbePopup window exists and is
    // visible, so the second start has something to bring forward.
    const auto ready = [&] {
        const auto popups = m_device->State().FindTopLevelWindows(u"ProbePopup");
        return device::FindRunningInstance(m_device->State(), program) && !popups.empty() &&
               (popups.front().flags & device::kWindowVisible);
    };
    while (!ready() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(ready());

    ProbeProcess second("app", m_variables);
    // The second start must give way and end with 0 within 3 s.
    EXPECT_EQ(second.Wait(std::chrono::seconds(3)), 0);
    ASSERT_EQ(first.Wait(), 0);

    const auto starts = m_device->Files().HostPath(u"\\Windows\\starts.txt");
    ASSERT_TRUE(starts);
    // The first start recorded "start" in the device file, and the second left nothing there.
    EXPECT_EQ(ReadFile(*starts), "start\n");  // only the first got past the rule
    // The tool window was made after the main dialog, but the dialog now lies above it (the
    // dump lists the windows from the bottom up).
    const WindowDump tree(m_dir.Path() / "first.json");
    std::vector<std::string> tops;
    for (const auto& window : tree.Tree()) {
        tops.push_back(window.value("class", std::string()));
    }
    // Listed from the bottom up: the popup first, then the dialog above it.
    EXPECT_EQ(tops, (std::vector<std::string>{"ProbePopup", "#32770"})) << tree.Dumped();
}

// Every end that the program does not make itself, while a message box lies above its dialog:
// the box goes first, and only then is the dialog asked to close. Closed under its box, the
// dialog would still end with 0, once the end had waited out its patience.
TEST_F(DeviceRuntimeTest, AnEndClosesTheBoxAboveTheDialogBeforeTheDialog) {
    // Three ways end the program from outside, and quit ends it from the script; each case runs a
    // fresh probe against the same record file.
    enum class Way { terminate, interrupt, quit, close };
    const std::pair<Way, const char*> ways[] = {{Way::terminate, "SIGTERM"},
                                                {Way::interrupt, "SIGINT"},
                                                {Way::quit, "quit"},
                                                {Way::close, "the window's close button"}};
    // A private X server, needed only for the close case; when it cannot start and is not
    // required, that case is skipped.
    XServer x(1024, 768);
    if (!x.Started() && XServer::Required()) {
        FAIL() << "no X server in CI: " << x.Problem();
    }
    const auto record = m_device->Files().HostPath(u"\\Windows\\ends.txt");
    ASSERT_TRUE(record);
    const auto ready = m_dir.Path() / "ready.json";
    for (const auto& [way, name] : ways) {
        SCOPED_TRACE(name);
        if (way == Way::close && !x.Started()) {
            std::printf("the window's close skipped: %s\n", x.Problem().c_str());
            continue;
        }
        // Removing the previous case's files means the wait below sees only this case's signal and
        // this case's record.
        std::filesystem::remove(*record);
        std::filesystem::remove(ready);
        // Idle means the box is open: it opens from the dialog's first message.
        auto variables = WithScript(way == Way::quit ? "wait idle\nquit\n"
                                                     : "wait idle\ndump ready.json\nwait 60000\n");
        if (way == Way::close) {
            variables[device::kDisplayVariable] = "window";
            variables["DISPLAY"] = x.Display();
            variables["WAYLAND_DISPLAY"] = "";
        }
        ProbeProcess probe("box", variables);
        // Polls for up to 20 s for the dump that shows the box is open before ending the program.
        if (way != Way::quit) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!std::filesystem::exists(ready) && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ASSERT_TRUE(std::filesystem::exists(ready));
        }
        switch (way) {
            case Way::terminate:
                probe.Signal(SIGTERM);
                break;
            case Way::interrupt:
                probe.Signal(SIGINT);
                break;
            case Way::close:
                ASSERT_NE(x.WaitForWindow("device_probe - pocket device"), 0u);
                // wmctrl -c asks the window, found by its title, to close through the window
                // manager.
                x.Run("wmctrl -c 'device_probe - pocket device'");
                break;
            case Way::quit:
                break;
        }
        EXPECT_EQ(probe.Wait(std::chrono::seconds(30)), 0);
        // The device record proves the order: the box first, then the dialog.
        EXPECT_EQ(ReadFile(*record), "box gone\ndialog closes\n");
    }
}

TEST(SingleInstanceTest, MutexNameIsTheProgramPathWithSlashes) {
    // Backslashes become forward slashes; spaces, case and the extension are kept.
    EXPECT_EQ(device::InstanceMutexName(u"\\Program Files\\Tavim.exe"),
              u"/Program Files/Tavim.exe");
}

TEST(DeviceScriptTest, ParsesEveryCommand) {
    const auto commands = device::ParseDeviceScript(
        "tap 10 20\n  drag 1 2 3 4 # a comment\n\nclick 1000\npick 1172 2\npick 1173 \"Tehran "
        "Province\"\nwait idle\nwait 250\nsnapshot a.png\ndump b.json\n"
        "clock 2010-06-21T08:00:00Z\ngps 35.7 51.4 1200\nquit\n");
    using K = device::ScriptCommand::Kind;
    ASSERT_EQ(commands.size(), 12u);
    EXPECT_EQ(commands[0].kind, K::tap);
    EXPECT_EQ(commands[0].numbers, (std::vector<int>{10, 20}));
    EXPECT_EQ(commands[1].line, 2);
    EXPECT_EQ(commands[1].numbers, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(commands[4].text, "Tehran Province");
    EXPECT_TRUE(commands[4].byText);
    EXPECT_EQ(commands[6].numbers, (std::vector<int>{250}));
    // 2010-06-21T08:00:00Z in seconds; the third gps number is read as the altitude.
    EXPECT_EQ(commands[9].utcSeconds, 1277107200);
    EXPECT_DOUBLE_EQ(commands[10].altitude, 1200.0);
    EXPECT_EQ(commands[11].kind, K::quit);
}

TEST(DeviceScriptTest, RejectsBrokenLinesNamingThem) {
    // Each line fails to parse: too few or non-numeric numbers, a non-numeric or negative wait, a
    // day that does not exist, a bad date word, a latitude past 90, a nan, an unclosed quote,
    // words after quit, an unknown command.
    for (const char* line :
         {"tap 10", "tap a b", "wait soon", "wait -5", "clock 2010-02-30T00:00:00Z",
          "clock yesterday", "gps 91 0", "gps 1 nan", "pick 3 \"open", "quit now", "hop"}) {
        SCOPED_TRACE(line);
        try {
            device::ParseDeviceScript(std::string("wait idle\n") + line + "\n");
            ADD_FAILURE() << "accepted";
        } catch (const device::DeviceScriptError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("line 2: ", 0), 0u) << e.what();
        }
    }
}

TEST(DeviceScriptTest, FedFixesCarryValidChecksums) {
    // -33.8688 becomes 33 degrees and 0.8688 * 60 = 52.128 minutes, giving 3352.1280,S. 151.2093
    // gives 15112.5580. 1277107200 s falls at 08:00:00 UTC.
    const std::string nmea = device::NmeaFix(-33.8688, 151.2093, 58.0, 1277107200'000'000);
    EXPECT_EQ(nmea.substr(0, 40), "$GPGGA,080000.00,3352.1280,S,15112.5580,");
    std::istringstream lines(nmea);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        unsigned sum = 0;
        const auto star = line.find('*');
        ASSERT_NE(star, std::string::npos);
        // The NMEA checksum is the XOR of every byte after '$' and before '*', written as two hex
        // digits.
        for (std::size_t i = 1; i < star; ++i) {
            sum ^= static_cast<unsigned char>(line[i]);
        }
        EXPECT_EQ(std::stoul(line.substr(star + 1, 2), nullptr, 16), sum);
    }
    // Two sentences, a GGA and an RMC.
    EXPECT_EQ(count, 2);
    // The RMC date is ddmmyy, so 21 June 2010 reads 210610.
    EXPECT_NE(nmea.find(",210610,"), std::string::npos);  // the RMC date
}

}  // namespace
}  // namespace tavim::testing
