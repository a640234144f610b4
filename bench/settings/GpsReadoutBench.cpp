// A GPS sentence from the device to a repainted page: the device's parser, the settings page's
// worker, its synchronous hand-over, the read-out, the fix passed on through the main dialog's
// relay to the prayer page, which takes the place in GPS mode and recomputes; then the repaint of
// the page on show (the settings page's read-out, or the prayer page's times and compass).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "pages/prayer/MyDlg2.h"
#include "pages/settings/MyDlg3.h"
#include "platform/device/Device.h"
#include "platform/gps/GpsDevice.h"
#include "platform/system/Event.h"
#include "platform/system/WaitFunctions.h"
#include "platform/win/TestDriver.h"
#include "platform/win/Win.h"
#include "resources/ResourceIds.h"
#include "resources/Resources.h"
#include "shell/PrivateMessages.h"

namespace {

constexpr UINT kHostTemplate = 900;
HANDLE g_fixArrived = nullptr;

// Stands in for the main dialog: it relays the fix to the prayer page as the main dialog does;
// the relay's return marks the hand-over's end. Which page is on show is the benchmark's choice.
class HostDlg : public CDialog {
  public:
    explicit HostDlg(bool showPrayerPage) : CDialog(kHostTemplate), m_showPrayer(showPrayerPage) {}
    BOOL OnInitDialog() override {
        m_bFullScreen = FALSE;
        CDialog::OnInitDialog();
        MoveWindow(0, 0, 240, 320, TRUE);
        m_prayer.Create(IDD_PRAYER_PAGE, this);
        m_page.Create(IDD_SETTINGS_PAGE, this);
        CDialog& shown = m_showPrayer ? static_cast<CDialog&>(m_prayer) : m_page;
        CDialog& hidden = m_showPrayer ? static_cast<CDialog&>(m_page) : m_prayer;
        hidden.SetWindowPos(&wndTop, 0, 0, 240, 300, SWP_HIDEWINDOW);
        shown.SetWindowPos(&wndTop, 0, 0, 240, 300, SWP_SHOWWINDOW);
        return TRUE;
    }
    LRESULT OnGpsFix(WPARAM wParam, LPARAM) {
        m_prayer.SendMessage(UM_GPSFIX, wParam, 0);
        SetEvent(g_fixArrived);
        return 0;
    }
    bool m_showPrayer;
    MyDlg2 m_prayer;
    MyDlg3 m_page;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HostDlg, CDialog)
ON_MESSAGE(UM_GPSFIX, &HostDlg::OnGpsFix)
END_MESSAGE_MAP()

CWinApp g_app(u"Tavim");

std::string Sentence(const char* body) {
    unsigned checksum = 0;
    for (const char* c = body; *c; ++c) {
        checksum ^= static_cast<unsigned char>(*c);
    }
    char line[200];
    std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, checksum);
    return line;
}

// A moving receiver: each fix a little further north and east, so every one changes the read-out
// and the prayer times.
std::vector<std::string> Drive() {
    std::vector<std::string> fixes;
    for (int i = 0; i < 600; ++i) {
        char body[160];
        std::snprintf(
            body, sizeof body,
            "GPGGA,08%02d%02d.00,35%02d.%04d,N,051%02d.%04d,E,1,08,1.8,1200.0,M,-20.0,M,,", i / 60,
            i % 60, 10 + i / 100, (i * 37) % 10000, 10 + i / 20, (i * 53) % 10000);
        fixes.push_back(Sentence(body));
    }
    return fixes;
}

void GpsSentenceToRepaint(benchmark::State& state, bool showPrayerPage) {
    const auto root = std::filesystem::temp_directory_path() / "tavim-bench-settings";
    std::filesystem::create_directories(root / "storage" / "Windows");
    std::ofstream(root / "storage" / "Windows" / "data.bin", std::ios::binary)
        << std::string(126, '\0');
    std::ofstream(root / "empty.nmea") << "";
    const std::string gps = "nmea:" + (root / "empty.nmea").string();
    const std::string rootText = root.string();
    const auto settings =
        tavim::device::DeviceSettings::Parse([&](const char* name) -> std::optional<std::string> {
            const std::string n(name);
            if (n == tavim::device::kRootVariable)
                return rootText;
            if (n == tavim::device::kGpsVariable)
                return gps;
            if (n == tavim::device::kDisplayVariable)
                return std::string("headless");
            if (n == tavim::device::kTimeZoneVariable)
                return std::string("UTC");
            return std::nullopt;
        });
    tavim::device::Device::SetCurrent(std::make_shared<tavim::device::Device>(settings));
    RegisterTavimResources(nullptr);
    DialogTemplate host;
    host.style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
    host.cx = 160;
    host.cy = 200;
    host.fontFace = u"MS Shell Dlg";
    host.pointSize = 8;
    RegisterDialogTemplate(nullptr, kHostTemplate, host);
    g_fixArrived = CreateEvent(nullptr, FALSE, FALSE, nullptr);

    HostDlg* shown = nullptr;
    UiThread ui([&] {
        HostDlg dlg(showPrayerPage);
        shown = &dlg;
        dlg.DoModal();
        dlg.m_page.StopGps();
    });
    TestDriver driver(ui.Queue());
    driver.WaitForIdle();
    const auto receiver = tavim::gps::NewestOpenGpsDevice();
    if (!receiver) {
        state.SkipWithError("the page opened no GPS device");
        return;
    }
    const std::vector<std::string> fixes = Drive();
    std::size_t next = 0;
    for (auto _ : state) {
        receiver->Feed(fixes[next++ % fixes.size()]);
        if (WaitForSingleObject(g_fixArrived, 5000) != WAIT_OBJECT_0) {
            state.SkipWithError("the sentence gave no position");
            break;
        }
        driver.WaitForIdle();
    }
    PostMessage(shown->m_hWnd, WM_CLOSE, 0, 0);
    ui.Join();
    CloseHandle(g_fixArrived);
    tavim::device::Device::SetCurrent(nullptr);
    std::filesystem::remove_all(root);
}
void BM_GpsSentenceToRepaintedReadOut(benchmark::State& state) {
    GpsSentenceToRepaint(state, false);
}
BENCHMARK(BM_GpsSentenceToRepaintedReadOut)->Unit(benchmark::kMicrosecond);

void BM_GpsSentenceToPrayerRepaint(benchmark::State& state) {
    GpsSentenceToRepaint(state, true);
}
BENCHMARK(BM_GpsSentenceToPrayerRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
