/*
 * Runs the calendar page inside a host dialog on a thread of its own, against a test device that
 * is set up once per process in a temporary root. Start writes the language into the settings
 * record, shows the shell's bars, sizes the screen and runs the host modally on the user-interface
 * thread. Finish lets the next close end the dialog, joins the thread and frees the host last.
 * Test code reaches the page's thread through OnHost. It reads what the page sent through the
 * host's log, and a mutex guards that log because both threads use it.
 */
#include "pages/calendar/tests/CalendarPageHost.h"

#include <stdlib.h>

#include <filesystem>

#include "pages/calendar/SettingsRecord.h"
#include "platform/device/Device.h"
#include "platform/runtime/DeviceWindowDirectory.h"
#include "platform/win/WindowManager.h"
#include "resources/ResourceIds.h"
#include "resources/Resources.h"
#include "shell/PrivateMessages.h"
#include "shell/ShellWindows.h"

namespace calendar_test {

namespace {

CWinApp g_app(u"Tavim");

// The dialog template id that SetUpTestSuite registers and that the HostDlg constructor loads.
constexpr UINT kHostTemplate = 600;

}  // namespace

BEGIN_MESSAGE_MAP(HostDlg, CDialog)
ON_MESSAGE(kRunOnHost, &HostDlg::OnRun)
ON_MESSAGE(UM_CLOSING, &HostDlg::OnClosing)
ON_MESSAGE(UM_LANGUAGE, &HostDlg::OnLanguage)
ON_MESSAGE(UM_RELAYOUT, &HostDlg::OnRelayout)
ON_WM_CLOSE()
END_MESSAGE_MAP()

HostDlg::HostDlg() : CDialog(kHostTemplate) {}

BOOL HostDlg::OnInitDialog() {
    m_bFullScreen = FALSE;
    CDialog::OnInitDialog();
    // Making the host the application's main window is what lets the page treat it as the shell's
    // top window.
    AfxGetApp()->m_pMainWnd = this;
    MoveWindow(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), TRUE);
    // The page becomes a modeless child, so it lives inside the host's modal loop on the same
    // thread.
    m_page.Create(IDD_CALENDAR_PAGE, this);
    return TRUE;
}

LRESULT HostDlg::OnRun(WPARAM, LPARAM lParam) {
    (*reinterpret_cast<const std::function<void()>*>(lParam))();
    return 0;
}

LRESULT HostDlg::OnClosing(WPARAM, LPARAM) {
    Log("closing");
    return 0;
}

LRESULT HostDlg::OnLanguage(WPARAM wParam, LPARAM) {
    Log("language " + std::to_string(wParam));
    return 0;
}

LRESULT HostDlg::OnRelayout(WPARAM, LPARAM) {
    Log("relayout");
    return 0;
}

void HostDlg::OnClose() {
    Log("close");
    // When the flag is false, the close is only logged, and the dialog and page stay up after
    // EXIT.
    if (m_endOnClose) {
        EndDialog(IDCANCEL);
    }
}

std::vector<std::string> HostDlg::TakeLog() {
    // Log runs on the user-interface thread and TakeLog on the test thread. The exchange empties
    // the log so that each call returns only the new entries.
    std::lock_guard lock(m_mutex);
    return std::exchange(m_log, {});
}

void HostDlg::Log(std::string entry) {
    std::lock_guard lock(m_mutex);
    m_log.push_back(std::move(entry));
}

void CalendarPageTest::SetUpTestSuite() {
    // The static initialiser runs the setup once per process, even when several suites call it.
    static const bool ready = [] {
        namespace fs = std::filesystem;
        std::string root = (fs::temp_directory_path() / "tavim-calendar-XXXXXX").string();
        // mkdtemp replaces the Xs with a unique name. If it fails, the device root falls back to
        // the unreplaced pattern.
        const char* made = mkdtemp(root.data());
        // These variables are set before Device::Current() is first reached below.
        setenv("TAVIM_DEVICE_ROOT", made ? made : root.c_str(), 1);
        setenv("TAVIM_DEVICE_DISPLAY", "headless", 1);
        setenv("TAVIM_DEVICE_GPS", "none", 1);
        setenv("TAVIM_DEVICE_TZ", "UTC", 1);
        // The directory is never deleted, so it outlives every test and every host.
        static auto* directory =
            new tavim::device::DeviceWindowDirectory(tavim::device::Device::Current()->State());
        WindowManager::Instance().SetDirectory(directory);
        RegisterTavimResources(nullptr);
        DialogTemplate host;
        host.style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
        host.cx = 100;
        host.cy = 100;
        host.fontFace = u"MS Sans Serif";
        host.pointSize = 8;
        RegisterDialogTemplate(nullptr, kHostTemplate, host);
        // This is the default clock that the fixture's comment describes; TearDown sets it again
        // after each test.
        SetClock(2026, 12, 15, 8, 5);
        return true;
    }();
    (void)ready;
}

void CalendarPageTest::WriteLanguage(bool farsi) {
    // Writes the calendar slice with position 50 as '1' for Persian and '0' for English. The page
    // reads this at creation, which is why Start calls it first.
    WriteSettingsRecord(
        kCalendarPageSlice, kCalendarWriterFiller,
        [farsi](SettingsRecord& r) { r[50] = farsi ? u'1' : u'0'; }, nullptr);
}

void CalendarPageTest::SetClock(int year, int month, int day, int hour, int minute) {
    const COleDateTime t(year, month, day, hour, minute, 0);
    const double seconds = (static_cast<double>(t) - 25569.0) * 86400.0;  // from 1 January 1970
    tavim::device::ClockOverride clock;
    // The seconds are truncated to whole seconds before being scaled to microseconds.
    clock.utcMicros = static_cast<std::int64_t>(seconds) * 1000000;
    tavim::device::Device::Current()->State().SetClockOverride(clock);
}

void CalendarPageTest::Start(int width, int height, bool farsi) {
    // The order matters. The record is written before the page reads it, and the bars are shown so
    // that tests can see the page hide them.
    WriteLanguage(farsi);
    ShowShellWindows();
    WindowManager::Instance().ResizeScreen(width, height);
    m_host = std::make_unique<HostDlg>();
    // The user-interface thread blocks in DoModal until the dialog ends. The driver waits on its
    // queue until the page has finished creating.
    m_ui = std::make_unique<UiThread>([host = m_host.get()] { host->DoModal(); });
    m_driver = std::make_unique<TestDriver>(m_ui->Queue());
    ASSERT_TRUE(m_driver->WaitForIdle());
    ASSERT_NE(m_host->m_page.m_hWnd, nullptr);
}

void CalendarPageTest::Finish() {
    if (m_host && m_host->m_hWnd) {
        // This turns closing back on for tests that switched it off, so the posted WM_CLOSE ends
        // DoModal and Join can return.
        m_host->m_endOnClose = true;
        ::PostMessage(m_host->m_hWnd, WM_CLOSE, 0, 0);
    }
    if (m_ui) {
        EXPECT_TRUE(m_ui->Join());
    }
    // The thread is released first and the host last, so nothing frees the host while its thread
    // may still be using it.
    m_ui.reset();
    m_driver.reset();
    m_host.reset();
}

void CalendarPageTest::TearDown() {
    Finish();
    // The page keeps its state in statics, so each test returns them to the start-up values before
    // the next page is created.
    calendar_page::s_calendarActive = true;
    calendar_page::s_firstMove = true;
    calendar_page::s_scrollOffset = 0;
    calendar_page::s_lastTouchY = 0;
    calendar_page::s_calendarTimeZone = 0.0;
    calendar_page::s_lunarSelector = 0;
    calendar_page::s_showGregorian = calendar_page::s_showSolar = calendar_page::s_showLunar = true;
    SetClock(2026, 12, 15, 8, 5);
}

void CalendarPageTest::OnHost(const std::function<void()>& f) {
    ::SendMessage(m_host->m_hWnd, kRunOnHost, 0, reinterpret_cast<LPARAM>(&f));
}

std::u16string CalendarPageTest::Text(int id) const {
    // The buffer holds 127 characters and a terminator; longer text is cut.
    WCHAR text[128] = {};
    ::GetDlgItemText(m_host->m_page.m_hWnd, id, text, 128);
    return text;
}

CRect CalendarPageTest::Rect(int id) const {
    RECT r{};
    ::GetWindowRect(::GetDlgItem(m_host->m_page.m_hWnd, id), &r);
    CRect rect(r);
    // This converts screen coordinates into the page's client coordinates, so scrolled controls
    // can have negative tops.
    m_host->m_page.ScreenToClient(&rect);
    return rect;
}

void CalendarPageTest::Select(int listId, int index) {
    HWND page = m_host->m_page.m_hWnd;
    HWND list = ::GetDlgItem(page, listId);
    ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::PostMessage(page, WM_COMMAND, MAKEWPARAM(listId, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(list));
    ASSERT_TRUE(Idle());
}

std::vector<std::string> CalendarPageTest::Messages() {
    auto log = m_host->TakeLog();
    // Only "relayout" is removed, because a start below the task bar may or may not send it.
    std::erase(log, std::string("relayout"));
    return log;
}

int CalendarPageTest::CellOf(int k, const std::u16string& text) const {
    // There are 37 cells, each with four labels whose ids are 1002 + 4 * cell + k.
    for (int c = 0; c < 37; ++c) {
        if (CellText(c, k) == text) {
            return c;
        }
    }
    return -1;
}

}  // namespace calendar_test
