// A change of month on the calendar page through its month list, headless: the selection, the
// list's notification, every grid label and caption set for the new month, and the page
// repainted until idle.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "pages/calendar/MyDlg1.h"
#include "pages/calendar/SettingsRecord.h"
#include "platform/win/WindowManager.h"
#include "resources/ResourceIds.h"
#include "resources/Resources.h"

namespace {

CWinApp g_app(u"Tavim");

void PumpUntilIdle() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
}

void PrepareDevice() {
    static const bool ready = [] {
        namespace fs = std::filesystem;
        std::string root = (fs::temp_directory_path() / "tavim-bench-XXXXXX").string();
        const char* made = mkdtemp(root.data());
        setenv("TAVIM_DEVICE_ROOT", made ? made : root.c_str(), 1);
        setenv("TAVIM_DEVICE_DISPLAY", "headless", 1);
        setenv("TAVIM_DEVICE_GPS", "none", 1);
        RegisterTavimResources(nullptr);
        WindowManager::Instance().ResizeScreen(240, 320);
        return true;
    }();
    (void)ready;
}

// Argument 0: English (a Gregorian month), 1: Persian (a Solar month, right to left).
void BM_ChangeOfMonthThroughTheMonthList(benchmark::State& state) {
    PrepareDevice();
    const bool farsi = state.range(0) == 1;
    WriteSettingsRecord(
        kCalendarPageSlice, kCalendarWriterFiller,
        [farsi](SettingsRecord& r) { r[50] = farsi ? u'1' : u'0'; }, nullptr);
    CWnd host;
    host.CreateEx(0, u"STATIC", u"Host", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr);
    g_app.m_pMainWnd = &host;
    auto page = std::make_unique<MyDlg1>();
    page->Create(IDD_CALENDAR_PAGE, &host);
    PumpUntilIdle();
    HWND list = ::GetDlgItem(page->m_hWnd, 1151);
    int month = 0;
    for (auto _ : state) {
        month = (month + 1) % 12;
        ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(month), 0);
        ::SendMessage(page->m_hWnd, WM_COMMAND, MAKEWPARAM(1151, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(list));
        PumpUntilIdle();
    }
    g_app.m_pMainWnd = nullptr;
    host.DestroyWindow();
}
BENCHMARK(BM_ChangeOfMonthThroughTheMonthList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
