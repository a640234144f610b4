/*
 * Tests the main Tavim dialog on a headless device. Most tests start the application on a UI
 * thread, through TavimApp::InitInstance or TavimDlg::DoModal, and drive it with a TestDriver that
 * waits for idle, taps and reads pixels. They then end it with Finish. To see which private
 * messages the dialog relays, the tests swap the pages' window procedures for recording procedures
 * that append entries to a mutex-guarded log, and compare that log in order. Globals (g_dialog,
 * g_pages and the saved procedures) carry handles between the fixture and those procedures, so
 * Start must come before Record, and Finish puts the saved procedures back before ending the
 * dialog.
 */
#include "app/TavimDlg.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/TavimApp.h"
#include "pages/calendar/SettingsRecord.h"
#include "places/PlaceIndex.h"
#include "platform/device/Device.h"
#include "platform/gps/GpsApi.h"
#include "platform/runtime/DeviceWindowDirectory.h"
#include "platform/win/TestDriver.h"
#include "platform/win/Win.h"
#include "platform/win/WindowManager.h"
#include "resources/ResourceIds.h"
#include "resources/Resources.h"
#include "shell/PrivateMessages.h"
#include "shell/ShellWindows.h"

namespace {

namespace fs = std::filesystem;

// Each test process has a device of its own, whose program folder holds a stand-in backdrop.
fs::path ProgramDir() {
    // The lambda runs once per process because dir is a function-local static. mkdtemp replaces
    // the XXXXXX in root's own buffer, so on success root already names the new folder, and on
    // failure the template path is used as it is.
    static const fs::path dir = [] {
        std::string root = (fs::temp_directory_path() / "tavim-dlg-XXXXXX").string();
        const char* made = mkdtemp(root.data());
        const fs::path programs = fs::path(made ? made : root) / "programs";
        fs::create_directories(programs);
        // These variables are set before Device::Current() is first called below, so the device it
        // returns is built from them.
        setenv("TAVIM_DEVICE_ROOT", (fs::path(root) / "device").c_str(), 1);
        setenv("TAVIM_DEVICE_PROGRAMS", programs.c_str(), 1);
        setenv("TAVIM_DEVICE_DISPLAY", "headless", 1);
        setenv("TAVIM_DEVICE_GPS", "none", 1);
        // The device's shell windows, as a device program sees them; kept for the whole run.
        static auto* directory =
            new tavim::device::DeviceWindowDirectory(tavim::device::Device::Current()->State());
        // The directory is never deleted, so the pointer WindowManager keeps stays valid through
        // every test in the process.
        WindowManager::Instance().SetDirectory(directory);
        return programs;
    }();
    return dir;
}

// One application object is shared by all tests; InitInstance sets its m_pMainWnd and the later
// tests reset or overwrite it.
TavimApp g_app;

using tavim::device::ShellWindow;

tavim::device::ShellWindowFlags Flags(ShellWindow window) {
    return tavim::device::Device::Current()->State().GetShellWindow(window);
}

// When shown, the SIP button must be both visible and enabled, while the menu bar and task bar are
// checked only for visibility; passing false requires all four flags to be false.
void ExpectShellShown(bool shown) {
    EXPECT_EQ(Flags(ShellWindow::sipButton).visible, shown);
    EXPECT_EQ(Flags(ShellWindow::sipButton).enabled, shown);
    EXPECT_EQ(Flags(ShellWindow::menuBar).visible, shown);
    EXPECT_EQ(Flags(ShellWindow::taskBar).visible, shown);
}

// Guards g_log, so entries appended by the page procedures and the emptying done by TakeLog in the
// test never touch the vector at the same time.
std::mutex g_mutex;
std::vector<std::string> g_log;
// The page procedures in place before Record, indexed like g_pages. They stay null until Record
// runs, and Finish skips any that are null.
WNDPROC g_pageProcs[3] = {};
HWND g_pages[3] = {};
HWND g_dialog = nullptr;

void Log(std::string entry) {
    std::lock_guard lock(g_mutex);
    g_log.push_back(std::move(entry));
}

std::vector<std::string> TakeLog() {
    std::lock_guard lock(g_mutex);
    // Hands back everything logged so far and leaves the log empty, so each call sees only the
    // entries since the previous one.
    return std::exchange(g_log, {});
}

// Returns the page's index, from 0 to 2, by comparing the handle with g_pages, or -1 for any other
// window.
int PageIndex(HWND window) {
    for (int i = 0; i < 3; ++i) {
        if (g_pages[i] == window) {
            return i;
        }
    }
    return -1;
}

// Records the private messages each page receives, with the current tab and its visibility.
LRESULT RecordingPageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int page = PageIndex(window);
    // Only the relayed private messages are logged. Painting and other traffic pass through
    // unrecorded, so the expected logs list relay steps alone.
    if (message == UM_CLOSING || message == UM_SHOWDATE || message == UM_TIMEZONE ||
        message == UM_LANGUAGE || message == UM_PLACECHOSEN || message == UM_SETDATE ||
        message == UM_LUNARVARIANT || message == UM_PRAYERMETHOD || message == UM_GPSFIX) {
        // The selection is read when the message arrives, which shows whether the dialog switched
        // tabs before or after relaying.
        const int tab =
            static_cast<int>(SendMessage(GetDlgItem(g_dialog, IDC_TAB1), TCM_GETCURSEL, 0, 0));
        // Entry format: "page <index> <message number> w<wParam> l<lParam> tab <selected tab>"
        // followed by " shown" or " hidden".
        Log("page " + std::to_string(page) + " " + std::to_string(message) + " w" +
            std::to_string(wParam) + " l" + std::to_string(lParam) + " tab " + std::to_string(tab) +
            (IsWindowVisible(window) ? " shown" : " hidden"));
    }
    // Forwards to the saved procedure so the page still handles every message as before.
    return CallWindowProc(g_pageProcs[page], window, message, wParam, lParam);
}

// Sums the absolute differences of the three colour bytes. For example, 0x9B9B9B against 0x000000
// gives 155 + 155 + 155 = 465.
int Distance(COLORREF a, COLORREF b) {
    int sum = 0;
    for (int shift : {0, 8, 16}) {
        sum +=
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    }
    return sum;
}

class TavimDlgTest : public ::testing::Test {
  protected:
    // Runs once before the suite's first test; resources and the device folder must exist before
    // any dialog is made.
    static void SetUpTestSuite() {
        RegisterTavimResources(nullptr);
        ProgramDir();
        // Tavim has run on this device before: no "File Error!" at the calendar page's start.
        WriteSettingsRecord(
            kCalendarPageSlice, kCalendarWriterFiller, [](SettingsRecord& r) { r[50] = u'0'; },
            nullptr);
    }

    void InstallBackdrop(bool present) {
        const fs::path target = ProgramDir() / "Pardel";
        // Removing the file first means copy_file never meets an existing target, and passing
        // false leaves no file at all.
        fs::remove(target);
        if (present) {
            fs::copy_file(STAND_IN_BACKDROP, target);
        }
    }

    // Starts the application on its own thread and waits until the main dialog is idle.
    void Start() {
        InstallBackdrop(true);
        // InitInstance returns only after the dialog ends, so its result is read in Finish after
        // the thread is joined.
        ui_ = std::make_unique<UiThread>([this] { initResult_ = g_app.InitInstance(); });
        driver_ = std::make_unique<TestDriver>(ui_->Queue());
        ASSERT_TRUE(driver_->WaitForIdle());
        // The dialog is found by its title; the recording procedures need it in g_dialog to read
        // the tab selection.
        g_dialog = FindWindow(nullptr, u"Tavim");
        ASSERT_NE(g_dialog, nullptr);
        tabs_ = GetDlgItem(g_dialog, IDC_TAB1);
        ASSERT_NE(tabs_, nullptr);
        auto* dialog = static_cast<TavimDlg*>(g_app.m_pMainWnd);
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < 3; ++i) {
            // The page handles come from the dialog's own tab control object, so later checks
            // compare against the very windows it created.
            g_pages[i] = dialog->m_tabs.m_pages[i]->m_hWnd;
            ASSERT_NE(g_pages[i], nullptr);
        }
    }

    void Record() {
        for (int i = 0; i < 3; ++i) {
            g_pageProcs[i] = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
                g_pages[i], GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingPageProc)));
        }
        // Drops whatever was logged before the procedures were swapped in.
        TakeLog();
    }

    void Finish() {
        for (int i = 0; i < 3; ++i) {
            // Restores the original procedures first, so messages sent while the dialog ends reach
            // the pages without being recorded.
            if (g_pageProcs[i]) {
                SetWindowLongPtr(g_pages[i], GWL_WNDPROC,
                                 reinterpret_cast<LONG_PTR>(g_pageProcs[i]));
            }
        }
        EndDialog(g_dialog, 0);
        ASSERT_TRUE(ui_->Join());
        // Once the dialog has ended, the application is expected to report FALSE from
        // InitInstance, which in MFC means no message loop is run.
        EXPECT_FALSE(initResult_);
        EXPECT_FALSE(IsWindow(g_dialog));
        // The dialog's end shows the shell again.
        ExpectShellShown(true);
    }

    // Returns the index of the single visible page, or -1 when none is visible; a second visible
    // page fails the test.
    int VisiblePage() const {
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            if (IsWindowVisible(g_pages[i])) {
                EXPECT_EQ(shown, -1) << "two pages shown";
                shown = i;
            }
        }
        return shown;
    }

    RECT PageRect(int i) const {
        RECT r{};
        GetWindowRect(g_pages[i], &r);
        return r;
    }
    // The page's place in the main dialog, which the shell windows shown at the close may move.
    RECT PageInDialog(int i) const {
        RECT r = PageRect(i);
        // Converts both corners, two points, from screen coordinates to the dialog's client
        // coordinates.
        MapWindowPoints(nullptr, g_dialog, reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    }

    int CurrentTab() const { return static_cast<int>(SendMessage(tabs_, TCM_GETCURSEL, 0, 0)); }

    std::unique_ptr<UiThread> ui_;
    std::unique_ptr<TestDriver> driver_;
    HWND tabs_ = nullptr;
    BOOL initResult_ = TRUE;
};

TEST_F(TavimDlgTest, StartsCoveringTheScreenWithThePageOfTheFirstTab) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RECT r{};
    GetWindowRect(g_dialog, &r);
    // The dialog must match the full screen size taken from the system metrics.
    EXPECT_EQ(CRect(r), CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    EXPECT_TRUE(GetWindowLong(g_dialog, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(SendMessage(tabs_, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(CurrentTab(), 0);
    EXPECT_EQ(VisiblePage(), 0);
    EXPECT_EQ(tavim_dlg::s_tabsReady, 1);
    ExpectShellShown(false);
    // The pages fill the tabs' display area, above the band of tabs.
    RECT tabs{};
    GetWindowRect(tabs_, &tabs);
    RECT item{};
    SendMessage(tabs_, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    const RECT page = PageRect(0);
    EXPECT_EQ(page.left, tabs.left);
    EXPECT_EQ(page.top, tabs.top);
    EXPECT_EQ(page.right, tabs.right);
    // The item rectangle is relative to the tab control, so tabs.top + item.top is where the band
    // of tabs begins on screen.
    EXPECT_EQ(page.bottom, tabs.top + item.top);
    Finish();
}

TEST_F(TavimDlgTest, TabsAreDrawnWithTheirOwnLabelsAndColours) {
    ASSERT_NO_FATAL_FAILURE(Start());
    struct Look {
        COLORREF fill;
        COLORREF text;
        const char16_t* label;
        const char16_t* inserted;
    };
    const Look looks[] = {{0x9B9B9B, 0x000000, u"Calendar", u"Sample Tab 1"},
                          {0xCCCCCC, 0xCD0000, u"Pray Time", u"Sample Tab 2"},
                          {0x736600, 0xFFFFFF, u"Settings", u"Sample Tab 3"}};
    // The items keep the inserted texts; what shows is each label.
    const std::string dump = driver_->DumpTree();
    for (const auto& look : looks) {
        // The driver's tree dump quotes each item's text, so finding the inserted text proves the
        // item still holds it.
        EXPECT_NE(dump.find("\"" + Utf16ToUtf8(look.inserted) + "\""), std::string::npos);
    }
    RECT tabs{};
    GetWindowRect(tabs_, &tabs);
    HDC dc = GetDC(tabs_);
    // Measuring with the tab control's own font makes the label widths below comparable with the
    // drawn ink.
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(tabs_, WM_GETFONT, 0, 0)));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        RECT item{};
        SendMessage(tabs_, TCM_GETITEMRECT, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(&item));
        // TCM_GETITEMRECT gives client coordinates; the offset moves them to the screen
        // coordinates the pixel reads use.
        OffsetRect(&item, tabs.left, tabs.top);
        // A point 3 pixels in from the left and 5 up from the bottom lies clear of the label, so
        // it shows the plain fill.
        EXPECT_EQ(driver_->Pixel(item.left + 3, item.bottom - 5), looks[i].fill);
        // The label's strokes: pixels nearer its colour than the fill (the edges are smoothed).
        int textPixels = 0;
        // The rectangle starts inside out, so the first ink pixel sets all four sides through the
        // min and max below.
        RECT ink{item.right, item.bottom, item.left, item.top};
        // Inside the tab's frame, whose lines would pass for ink.
        for (int y = item.top + 1; y < item.bottom - 3; ++y) {
            for (int x = item.left + 1; x < item.right - 1; ++x) {
                const COLORREF c = driver_->Pixel(x, y);
                // Example for tab 0: the pixel 0x404040 is 192 from black and 273 from 0x9B9B9B,
                // so it counts as ink.
                if (Distance(c, looks[i].text) < Distance(c, looks[i].fill)) {
                    ++textPixels;
                    ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                               std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
                }
            }
        }
        EXPECT_GT(textPixels, 20);
        SIZE label{};
        SIZE inserted{};
        GetTextExtentPoint32(dc, looks[i].label,
                             static_cast<int>(std::u16string(looks[i].label).size()), &label);
        GetTextExtentPoint32(dc, looks[i].inserted,
                             static_cast<int>(std::u16string(looks[i].inserted).size()), &inserted);
        // The inserted text must be at least 9 pixels wider than the label, or the width check
        // (±3) could not tell which one was drawn.
        ASSERT_GT(inserted.cx - label.cx, 8);
        // As wide as the label, centred in the item moved one pixel right, near its top.
        EXPECT_NEAR(ink.right - ink.left, label.cx, 3);
        EXPECT_NEAR((ink.left + ink.right) / 2.0, (item.left + item.right) / 2.0 + 1, 2);
        // The top of the ink must lie within a third of the label's height, plus one pixel, of the
        // item's top.
        EXPECT_LE(ink.top - item.top, label.cy / 3 + 1);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(tabs_, dc);
    Finish();
}

TEST_F(TavimDlgTest, ATapOnATabShowsExactlyItsPageOnTop) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RECT tabs{};
    GetWindowRect(tabs_, &tabs);
    // This order switches tabs in both directions and returns to tab 2 from a different previous
    // tab.
    for (int i : {2, 0, 1, 2}) {
        SCOPED_TRACE(i);
        RECT item{};
        SendMessage(tabs_, TCM_GETITEMRECT, static_cast<WPARAM>(i),
                    reinterpret_cast<LPARAM>(&item));
        OffsetRect(&item, tabs.left, tabs.top);
        driver_->Tap(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        ASSERT_TRUE(driver_->WaitForIdle());
        EXPECT_EQ(CurrentTab(), i);
        EXPECT_EQ(VisiblePage(), i);
        // GW_CHILD returns the topmost child in z-order, so the selected page must also sit above
        // its siblings.
        EXPECT_EQ(GetWindow(g_dialog, GW_CHILD), g_pages[i]);
    }
    Finish();
}

TEST_F(TavimDlgTest, PagesNeverGetShorterThanTheTallestAreaSoFar) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Taken at full screen height, before the resize.
    const RECT tall = PageRect(0);
    // A shorter screen: the dialog follows it at its next paint, the tabs shrink with it, and
    // the pages keep their bottom edge.
    WindowManager::Instance().ResizeScreen(240, 200);
    ASSERT_TRUE(driver_->WaitForIdle());
    RECT dialog{};
    GetWindowRect(g_dialog, &dialog);
    EXPECT_EQ(dialog.bottom, 200);
    RECT tabs{};
    GetWindowRect(tabs_, &tabs);
    EXPECT_LT(tabs.bottom, tall.bottom);
    EXPECT_EQ(PageRect(0).bottom, tall.bottom);
    EXPECT_EQ(tavim_dlg::s_pageBottom, tall.bottom);
    // Restores the screen size, because the WindowManager singleton carries it into later tests.
    WindowManager::Instance().ResizeScreen(240, 320);
    Finish();
}

TEST_F(TavimDlgTest, PrivateMessagesAreRelayedInTheirOrder) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Record();
    // The zone travels by address; the recorder logs the pointer value, not the double.
    double zone = 3.5;
    const auto zoneParam = reinterpret_cast<WPARAM>(&zone);
    SendMessage(g_dialog, UM_TIMEZONE, zoneParam, 0);
    const std::string z = std::to_string(zoneParam);
    // The time zone goes to page 0 and then page 1, never to page 2, and the selected tab stays 0.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"page 0 104 w" + z + " l0 tab 0 shown",
                                                   "page 1 104 w" + z + " l0 tab 0 hidden"}));

    CString date(u"2010-06-21 08:00:00");
    const auto dateParam = reinterpret_cast<LPARAM>(&date);
    const std::string d = std::to_string(dateParam);
    // UM_SETDATE keeps the tab and arrives as UM_SHOWDATE.
    SendMessage(g_dialog, UM_SETDATE, 7, dateParam);
    // Only page 1 receives it; the 7 in wParam is sent on as 0.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"page 1 101 w0 l" + d + " tab 0 hidden"}));
    EXPECT_EQ(CurrentTab(), 0);
    // UM_SHOWDATE selects the prayer-time tab and shows its page first.
    SendMessage(g_dialog, UM_SHOWDATE, 0, dateParam);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"page 1 101 w0 l" + d + " tab 1 shown"}));
    EXPECT_EQ(VisiblePage(), 1);

    int method = 4;
    const auto methodParam = reinterpret_cast<LPARAM>(&method);
    const std::string m = std::to_string(methodParam);
    // The pointers address what the messages carry: the pages read them.
    GPS_POSITION fix{};
    fix.dwSize = sizeof fix;
    const auto fixParam = reinterpret_cast<WPARAM>(&fix);
    PlaceIndex place{5, 0, 12};
    const auto placeParam = reinterpret_cast<LPARAM>(&place);
    // Each extra lParam of 99 is sent on as 0, as the expected log shows.
    SendMessage(g_dialog, UM_LANGUAGE, 1, 99);
    SendMessage(g_dialog, UM_GPSFIX, fixParam, 99);
    SendMessage(g_dialog, UM_PLACECHOSEN, 0, placeParam);
    SendMessage(g_dialog, UM_PRAYERMETHOD, 0, methodParam);
    SendMessage(g_dialog, UM_LUNARVARIANT, 0, methodParam);
    // Language, position, place and prayer method reach page 1 only; the lunar variant reaches
    // page 0 only.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "page 1 102 w1 l0 tab 1 shown",
                             "page 1 103 w" + std::to_string(fixParam) + " l0 tab 1 shown",
                             "page 1 105 w0 l" + std::to_string(placeParam) + " tab 1 shown",
                             "page 1 107 w0 l" + m + " tab 1 shown",
                             "page 0 106 w0 l" + m + " tab 1 hidden",
                         }));

    // Closing: pages 1 and 2, in that order, before the dialog ends.
    SendMessage(g_dialog, UM_CLOSING, 0, 0);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"page 1 999 w0 l0 tab 1 shown",
                                                   "page 2 999 w0 l0 tab 1 hidden"}));
    // UM_CLOSING by itself leaves the dialog open but shows the shell again.
    EXPECT_TRUE(IsWindow(g_dialog));
    ExpectShellShown(true);

    // UM_RELAYOUT re-places the current page once the pages exist.
    MoveWindow(g_pages[1], 0, 0, 10, 10, FALSE);
    SendMessage(g_dialog, UM_RELAYOUT, 0, 0);
    EXPECT_EQ(PageInDialog(1).bottom, tavim_dlg::s_pageBottom)
        << PageRect(1).top << " " << PageRect(1).left << " " << PageRect(1).right;
    Finish();
}

// Saved procedures for pages 0 and 1 only; page 2 keeps its own procedure.
WNDPROC g_valueProcs[2] = {};

// Records what the settings page's messages carry when they reach pages 0 and 1.
LRESULT ValuePageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int page = PageIndex(window);
    // The entry stays empty for other messages, so nothing is logged for them.
    char entry[64] = {};
    if (message == UM_TIMEZONE) {
        // The pointer addresses the sender's variable, and is read while the sending call is still
        // in progress.
        std::snprintf(entry, sizeof entry, "page %d zone %g", page,
                      *reinterpret_cast<double*>(wParam));
    } else if (message == UM_LUNARVARIANT || message == UM_PRAYERMETHOD) {
        std::snprintf(entry, sizeof entry, "page %d %s %d", page,
                      message == UM_LUNARVARIANT ? "variant" : "method",
                      *reinterpret_cast<int*>(lParam));
    } else if (message == UM_GPSFIX) {
        std::snprintf(entry, sizeof entry, "page %d fix %.4f", page,
                      reinterpret_cast<GPS_POSITION*>(wParam)->dblLatitude);
    }
    if (entry[0]) {
        Log(entry);
    }
    return CallWindowProc(g_valueProcs[page], window, message, wParam, lParam);
}

TEST_F(TavimDlgTest, TheSettingsPagesChoicesReachTheOtherPagesThroughTheRelay) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (int i = 0; i < 2; ++i) {
        g_valueProcs[i] = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(g_pages[i], GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ValuePageProc)));
    }
    TakeLog();
    RECT item{};
    SendMessage(tabs_, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    POINT tab{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    // The item rectangle is client-relative; Tap takes screen coordinates.
    ClientToScreen(tabs_, &tab);
    driver_->Tap(tab);
    ASSERT_EQ(VisiblePage(), 2);
    // The test shows the shell itself; repainting the settings page should hide the task bar
    // again.
    ShowShellWindows();
    InvalidateRect(g_pages[2], nullptr, TRUE);
    ASSERT_TRUE(driver_->WaitForIdle());
    EXPECT_FALSE(Flags(ShellWindow::taskBar).visible);
    ASSERT_TRUE(driver_->PickComboEntry(1171, 19));  // "3½"
    ASSERT_TRUE(driver_->TapControl(1170));          // Islamic Western
    ASSERT_TRUE(driver_->TapControl(1191));          // MWL
    ASSERT_TRUE(driver_->WaitForIdle());
    // A position as the worker hands it over.
    GPS_POSITION fix{};
    fix.dwVersion = GPS_VERSION_1;
    fix.dwSize = sizeof fix;
    fix.dblLatitude = 35.5;
    fix.FixQuality = GPS_FIX_QUALITY_GPS;
    fix.FixType = GPS_FIX_3D;
    // The settings page sends the position on as UM_GPSFIX, and the log shows that page 1 receives
    // its latitude.
    SendMessage(g_pages[2], UM_GPSUPDATE, reinterpret_cast<WPARAM>(&fix), 0);
    // The settings page's choices arrive as values: the zone reaches both pages, the variant only
    // page 0, and the method and position only page 1.
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"page 0 zone 3.5", "page 1 zone 3.5", "page 0 variant 1",
                                        "page 1 method 6", "page 1 fix 35.5000"}));
    // Restores the saved procedures before closing, while the saved values are still those of this
    // test's dialog.
    for (int i = 0; i < 2; ++i) {
        SetWindowLongPtr(g_pages[i], GWL_WNDPROC, reinterpret_cast<LONG_PTR>(g_valueProcs[i]));
    }
    // Until the program closes, every erase of the settings page hides the shell again; after
    // it, the shell stays shown.
    SendMessage(g_dialog, UM_CLOSING, 0, 0);
    ExpectShellShown(true);
    InvalidateRect(g_pages[2], nullptr, TRUE);
    ASSERT_TRUE(driver_->WaitForIdle());
    EXPECT_TRUE(Flags(ShellWindow::taskBar).visible);
    EXPECT_TRUE(Flags(ShellWindow::menuBar).visible);
    Finish();
}

TEST_F(TavimDlgTest, TheDialogObjectHoldsItsTabsAndPages) {
    // Built without a window or UI thread, so only the object's members and runtime class names
    // are checked.
    TavimDlg dialog(nullptr);
    EXPECT_EQ(dialog.m_pageCount, 3);
    EXPECT_EQ(dialog.m_tabs.m_pageIds[0], 129);
    EXPECT_EQ(dialog.m_tabs.m_pageIds[2], 131);
    EXPECT_STREQ(dialog.m_tabs.GetRuntimeClass()->m_lpszClassName, "MyTabCtrl");
    EXPECT_STREQ(dialog.m_tabs.m_pages[1]->GetRuntimeClass()->m_lpszClassName, "MyDlg2");
}

// Stands in for the prayer-time page: records the language it is told and whether the other
// pages existed by then.
class LanguageRecorder : public CDialog {
  public:
    LanguageRecorder() : CDialog(IDD_PRAYER_PAGE) {}
    // Logs " after the pages" only when page 2's window exists and s_tabsReady is set at the
    // moment the language arrives.
    LRESULT OnLanguage(WPARAM wParam, LPARAM) {
        auto* dialog = static_cast<TavimDlg*>(AfxGetMainWnd());
        Log("language " + std::to_string(wParam) +
            (dialog->m_tabs.m_pages[2]->m_hWnd && tavim_dlg::s_tabsReady ? " after the pages"
                                                                         : " too early"));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Routes UM_LANGUAGE to OnLanguage; the CDialog base handles every other message.
BEGIN_MESSAGE_MAP(LanguageRecorder, CDialog)
ON_MESSAGE(UM_LANGUAGE, &LanguageRecorder::OnLanguage)
END_MESSAGE_MAP()

TEST_F(TavimDlgTest, ThePersianLanguageOfTheCalendarPageReachesThePrayerPageOnce) {
    InstallBackdrop(true);
    // With '1' at index 50 the calendar page starts with language 1, and the log must show exactly
    // one report of it.
    WriteSettingsRecord(
        kCalendarPageSlice, kCalendarWriterFiller, [](SettingsRecord& r) { r[50] = u'1'; },
        nullptr);
    TakeLog();
    LanguageRecorder recorder;
    HWND dialogWindow = nullptr;
    UiThread ui([&] {
        TavimDlg dialog(nullptr);
        // Swapped in before DoModal, so the recorder is created in place of the prayer-time page.
        dialog.m_tabs.m_pages[1] = &recorder;
        // OnLanguage reaches the dialog through AfxGetMainWnd, so the main window must point at
        // this local dialog while it runs.
        g_app.m_pMainWnd = &dialog;
        dialog.DoModal();
        g_app.m_pMainWnd = nullptr;
    });
    TestDriver driver(ui.Queue());
    ASSERT_TRUE(driver.WaitForIdle());
    dialogWindow = FindWindow(nullptr, u"Tavim");
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"language 1 after the pages"}));
    EndDialog(dialogWindow, 0);
    ASSERT_TRUE(ui.Join());
    // Writes back the suite setup's '0' so later tests start as before.
    WriteSettingsRecord(
        kCalendarPageSlice, kCalendarWriterFiller, [](SettingsRecord& r) { r[50] = u'0'; },
        nullptr);
}

TEST_F(TavimDlgTest, RelayoutAndSizeBeforeTheEndOfInitialisationPlaceNoPage) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The state while the initialisation still makes the pages: the flag is not yet set.
    const RECT small{0, 0, 10, 10};
    const auto placeNothing = [&](UINT message) {
        MoveWindow(g_pages[0], 0, 0, 10, 10, FALSE);
        MoveWindow(tabs_, 0, 0, 20, 20, FALSE);
        // Clearing the flag recreates the state during initialisation; it is set again right after
        // the message so the dialog is left as it was.
        tavim_dlg::s_tabsReady = 0;
        SendMessage(g_dialog, message, 0, 0);
        tavim_dlg::s_tabsReady = 1;
        const RECT page = PageRect(0);
        EXPECT_TRUE(EqualRect(&small, &page)) << message;
    };
    placeNothing(UM_RELAYOUT);
    // Runs after the relayout check, so the tab control is still 20 by 20 when WM_SIZE arrives.
    placeNothing(WM_SIZE);
    // The size change still docked the tab control.
    RECT client{};
    GetClientRect(g_dialog, &client);
    RECT tabs{};
    GetClientRect(tabs_, &tabs);
    // The tab control's client area reaches the dialog's right and bottom edges, so the size
    // change docked it even without a page.
    EXPECT_EQ(tabs.right, client.right);
    EXPECT_EQ(tabs.bottom, client.bottom);
    // Once the pages exist, both place the current page again.
    SendMessage(g_dialog, UM_RELAYOUT, 0, 0);
    // With the flag set again, the current page takes its remembered bottom edge.
    EXPECT_EQ(PageRect(0).bottom, tavim_dlg::s_pageBottom);
    Finish();
}

TEST_F(TavimDlgTest, AMissingBackdropIsReportedOnceAndNoPageIsMade) {
    // Without the backdrop file, InitInstance shows an alert instead of building the pages.
    InstallBackdrop(false);
    BOOL result = TRUE;
    UiThread ui([&] { result = g_app.InitInstance(); });
    TestDriver driver(ui.Queue());
    ASSERT_TRUE(driver.WaitForIdle());
    HWND box = FindWindow(nullptr, u"Alert!");
    ASSERT_NE(box, nullptr);
    WCHAR text[64] = {};
    GetDlgItemText(box, kMessageBoxTextId, text, 64);
    EXPECT_EQ(std::u16string(text), u"File Not Found");
    // Taken before OK is tapped, so the check after the join covers a dialog window if one was
    // made.
    HWND dialog = FindWindow(nullptr, u"Tavim");
    ASSERT_TRUE(driver.TapControl(IDOK));
    ASSERT_TRUE(ui.Join());
    EXPECT_FALSE(result);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(FindWindow(nullptr, u"Alert!"), nullptr);
    // The flag stays 0 because no page was made.
    EXPECT_EQ(tavim_dlg::s_tabsReady, 0);
    EXPECT_EQ(g_app.m_pMainWnd, nullptr);
    ExpectShellShown(true);
}

}  // namespace
