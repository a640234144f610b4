// One refresh of the prayer-time page with a place, headless: the times computed and written
// into the labels, the compass drawn towards magnetic north (the model built and evaluated),
// as every GPS fix does; with and without the labels' repaint that follows.
#include <benchmark/benchmark.h>

#include "pages/prayer/MyDlg2.h"
#include "platform/controls/ControlClasses.h"
#include "platform/gps/GpsApi.h"
#include "platform/win/WindowManager.h"
#include "resources/ResourceIds.h"
#include "resources/Resources.h"
#include "shell/PrivateMessages.h"

namespace {

void PumpUntilIdle() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
}

void BM_RefreshWithAPlace(benchmark::State& state) {
    WindowManager::Instance().ResizeScreen(240, 320);
    RegisterTavimResources(nullptr);
    RegisterControlClasses();
    HWND hostWindow = CreateWindowEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320,
                                     nullptr, nullptr, nullptr, nullptr);
    CWnd host;
    host.Attach(hostWindow);
    MyDlg2 page;
    page.Create(IDD_PRAYER_PAGE, &host);
    page.SetWindowPos(&CWnd::wndTop, 0, 0, 240, 300, SWP_SHOWWINDOW);
    PumpUntilIdle();
    GPS_POSITION fix{};
    fix.dwSize = sizeof fix;
    fix.dblLatitude = 35.8233;
    fix.dblLongitude = 50.9894;
    for (auto _ : state) {
        // A new position each time, so nothing is the same as before.
        fix.dblLongitude += 1e-7;
        page.SendMessage(UM_GPSFIX, reinterpret_cast<WPARAM>(&fix), 0);
        if (state.range(0) == 1) {
            PumpUntilIdle();
        }
    }
    page.DestroyWindow();
    host.Detach();
    DestroyWindow(hostWindow);
    PumpUntilIdle();
}
// Argument 0: the page's refresh alone; 1: with the repaint of what it changed.
BENCHMARK(BM_RefreshWithAPlace)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
