// A GPS sentence from the device to the settings page's repainted read-out: the device's
// parser, the page's worker, its synchronous hand-over, the read-out, the fix passed on to the
// main dialog, and the repaint of the changed labels and the indicator.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// Stands in for the main dialog: the fix it is passed marks the hand-over's end.
class HostDlg : public CDialog {
  public:
    HostDlg() : CDialog(kHostTemplate) {}
    BOOL OnInitDialog() override {
        m_bFullScreen = FALSE;
        CDialog::OnInitDialog();
        MoveWindow(0, 0, 240, 320, TRUE);
        m_page.Create(IDD_SETTINGS_PAGE, this);
        m_page.SetWindowPos(&wndTop, 0, 0, 240, 300, SWP_SHOWWINDOW);
        return TRUE;
    }
    LRESULT OnGpsFix(WPARAM, LPARAM) {
        SetEvent(g_fixArrived);
        return 0;
    }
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

// A moving receiver: each fix a little further north, so every one changes the read-out.
std::vector<std::string> Drive() {
    std::vector<std::string> fixes;
    for (int i = 0; i < 600; ++i) {
        char body[160];
        std::snprintf(body, sizeof body,
                      "GPGGA,08%02d%02d.00,35%02d.%04d,N,05123.3012,E,1,08,1.8,1200.0,M,-20.0,M,,",
                      i / 60, i % 60, 10 + i / 100, (i * 37) % 10000);
        fixes.push_back(Sentence(body));
    }
    return fixes;
}

void BM_GpsSentenceToRepaintedReadOut(benchmark::State& state) {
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
        HostDlg dlg;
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
        WaitForSingleObject(g_fixArrived, INFINITE);
        driver.WaitForIdle();
    }
    PostMessage(shown->m_hWnd, WM_CLOSE, 0, 0);
    ui.Join();
    CloseHandle(g_fixArrived);
    tavim::device::Device::SetCurrent(nullptr);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_GpsSentenceToRepaintedReadOut)->Unit(benchmark::kMicrosecond);

}  // namespace
