// The GPS worker: its start and stop with and without a device, the hand-over of each position
// to the page, its stop while a position is being handed over, and a stop that gives up on a
// worker held elsewhere (run under the thread sanitizer too).
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "pages/settings/tests/SettingsPageFixture.h"
#include "platform/gps/GpsDevice.h"
#include "platform/gps/tests/Nmea.h"
#include "platform/runtime/DeviceMonitor.h"
#include "platform/runtime/DeviceWindowDirectory.h"
#include "platform/system/Power.h"
#include "platform/system/WaitFunctions.h"

namespace tavim::testing {
namespace {

using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

std::string Sentences(int second, const char* latitude = "3541.1493") {
    char time[16];
    std::snprintf(time, sizeof time, "0805%02d.00", second);
    return Nmea(std::string("GPRMC,") + time + ",A," + latitude +
                ",N,05123.3012,E,10.0,45.0,210610,,,A") +
           Nmea(std::string("GPGGA,") + time + "," + latitude +
                ",N,05123.3012,E,1,08,1.0,1200.0,M,-20.0,M,,") +
           Nmea("GPGSA,A,3,04,05,09,12,24,25,29,31,,,,,1.8,1.0,1.5");
}

// A window on a thread of its own that holds the sender of the first position until released,
// as a page that cannot answer would.
struct HeldReceiver {
    std::promise<void> reached;
    std::atomic<bool> once{false};
    std::shared_future<void> release;
};
HeldReceiver* g_heldReceiver = nullptr;

LRESULT HoldingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == UM_GPSUPDATE && g_heldReceiver && !g_heldReceiver->once.exchange(true)) {
        g_heldReceiver->reached.set_value();
        g_heldReceiver->release.wait();
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class GpsWorkerTest : public SettingsPageFixture {
  protected:
    // A device whose receiver is fed by the test: an NMEA log that holds nothing.
    void OpenWithFedReceiver() {
        const auto log = m_dir.Path() / "empty.nmea";
        std::ofstream(log) << "";
        m_variables[device::kGpsVariable] = "nmea:" + log.string();
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NE(my_dlg3::DeviceHandle(), nullptr);
    }
    void Feed(const std::string& nmea) {
        const auto receiver = gps::NewestOpenGpsDevice();
        ASSERT_NE(receiver, nullptr);
        receiver->Feed(nmea);
    }
    // The fixes passed on until the log has some and then stays quiet a while, each once: the
    // sentences of one report may arrive as one position or as several of the same place.
    Strings WaitForFixes() {
        Strings fixes;
        int quiet = 0;
        for (int i = 0; i < 300 && (fixes.empty() || quiet < 10); ++i) {
            const Strings taken = m_log.Take();
            quiet = taken.empty() ? quiet + 1 : 0;
            for (const auto& e : taken) {
                if (e.starts_with("fix") && (fixes.empty() || fixes.back() != e)) {
                    fixes.push_back(e);
                }
            }
            std::this_thread::sleep_for(10ms);
        }
        return fixes;
    }
    HRESULT OnUiResult(std::function<HRESULT()> f) {
        HRESULT result = E_FAIL;
        OnUi([&] { result = f(); });
        return result;
    }
};

TEST_F(GpsWorkerTest, WithoutAReceiverThereIsNoWorkerAndTheReadOutStaysZero) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(my_dlg3::DeviceHandle(), nullptr);
    EXPECT_EQ(Page().m_gpsThread, nullptr);
    EXPECT_EQ(OnUiResult([this] { return Page().StartGps(); }),
              HRESULT_FROM_WIN32(ERROR_DEV_NOT_EXIST));
    EXPECT_EQ(Page().m_gpsThread, nullptr);
    EXPECT_EQ(OnUiResult([this] { return Page().StopGps(); }), E_INVALIDARG);
    SendMessage(Page().m_hWnd, UM_CLOSING, 0, 0);
    EXPECT_EQ(Text(IDC_LONGITUDE), u"0");
    EXPECT_EQ(Text(IDC_SATELLITES), u"0");
}

TEST_F(GpsWorkerTest, EachPositionFromTheReceiverReachesThePageAndIsPassedOn) {
    ASSERT_NO_FATAL_FAILURE(OpenWithFedReceiver());
    EXPECT_NE(Page().m_gpsThread, nullptr);
    m_log.Take();
    Feed(Sentences(0));
    EXPECT_EQ(WaitForFixes(), (Strings{"fix 35.6858"}));
    ASSERT_TRUE(m_driver->WaitForIdle());
    EXPECT_EQ(Text(IDC_LATITUDE), u"35.6858");
    EXPECT_EQ(Text(IDC_LONGITUDE), u"51.3884");
    EXPECT_EQ(Text(IDC_SATELLITES), u"8.0000");
    EXPECT_EQ(Text(IDC_UTC_TIME), u"8:5:0");

    // A second start while running is refused and, as every failed start, stops it all.
    EXPECT_EQ(OnUiResult([this] { return Page().StartGps(); }), E_INVALIDARG);
    EXPECT_EQ(my_dlg3::DeviceHandle(), nullptr);
    EXPECT_EQ(Page().m_gpsThread, nullptr);
    EXPECT_EQ(OnUiResult([this] { return Page().StopGps(); }), E_INVALIDARG);
    // Started again, it runs as before.
    EXPECT_EQ(OnUiResult([this] { return Page().StartGps(); }), S_OK);
    m_log.Take();
    Feed(Sentences(1, "3500.0000"));
    EXPECT_EQ(WaitForFixes(), (Strings{"fix 35.0000"}));
}

TEST_F(GpsWorkerTest, TheStopServesAPositionBeingHandedOverAndDoesNotWaitOutItsLimit) {
    ASSERT_NO_FATAL_FAILURE(OpenWithFedReceiver());
    m_log.Take();
    HRESULT stopped = E_FAIL;
    auto took = 0ms;
    OnUi([&] {
        // While this thread is busy the worker gets a position and blocks in its send.
        Feed(Sentences(2));
        std::this_thread::sleep_for(200ms);
        const auto start = std::chrono::steady_clock::now();
        stopped = Page().StopGps();
        took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
    });
    EXPECT_EQ(stopped, S_OK);
    EXPECT_LT(took, 5000ms);
    // The position (and any the same report still brought before the exit) was served.
    const Strings served = m_log.Take();
    ASSERT_FALSE(served.empty());
    for (const auto& fix : served) {
        EXPECT_EQ(fix, "fix 35.6858");
    }
    EXPECT_EQ(my_dlg3::DeviceHandle(), nullptr);
    EXPECT_EQ(Page().m_gpsThread, nullptr);
    // Nothing arrives any more.
    EXPECT_EQ(gps::NewestOpenGpsDevice(), nullptr);
}

TEST_F(GpsWorkerTest, AStopThatOutwaitsItsLimitGivesUpAndLeavesTheWorkerItsEvents) {
    ASSERT_NO_FATAL_FAILURE(OpenWithFedReceiver());
    ASSERT_EQ(OnUiResult([this] { return Page().StopGps(); }), S_OK);
    // A second page object whose window belongs to a thread that does not answer in time.
    WNDCLASSW wc{};
    wc.lpfnWndProc = HoldingProc;
    wc.lpszClassName = u"HeldReceiver";
    RegisterClass(&wc);
    std::promise<void> release;
    HeldReceiver held;
    held.release = release.get_future().share();
    g_heldReceiver = &held;
    std::promise<HWND> made;
    std::atomic<bool> done{false};
    std::thread receiver([&] {
        HWND window = CreateWindowEx(0, u"HeldReceiver", u"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                     nullptr, nullptr, nullptr);
        made.set_value(window);
        MSG msg;
        while (!done) {
            if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessage(&msg);
            } else {
                std::this_thread::sleep_for(1ms);
            }
        }
        DestroyWindow(window);
    });
    MyDlg3 stranger(nullptr);
    stranger.m_hWnd = made.get_future().get();
    HANDLE worker = nullptr;
    EXPECT_EQ(OnUiResult([&] {
                  const HRESULT started = stranger.StartGps();
                  worker = stranger.m_gpsThread;
                  return started;
              }),
              S_OK);
    ASSERT_NE(worker, nullptr);
    Feed(Sentences(4));
    ASSERT_EQ(held.reached.get_future().wait_for(10s), std::future_status::ready);

    // The worker is held in its send: the stop gives up after its limit and says so.
    const HRESULT stopped = OnUiResult([&] { return stranger.StopGps(); });
    EXPECT_EQ(stopped, HRESULT_FROM_WIN32(WAIT_TIMEOUT));
    EXPECT_EQ(stranger.m_gpsThread, nullptr);
    EXPECT_EQ(my_dlg3::DeviceHandle(), nullptr);
    // Released, the worker finds the exit request on the events the stop left open, and ends.
    release.set_value();
    EXPECT_EQ(WaitForSingleObject(worker, 5000), WAIT_OBJECT_0);
    CloseHandle(worker);
    done = true;
    receiver.join();
    g_heldReceiver = nullptr;
    stranger.m_hWnd = nullptr;
}

TEST_F(GpsWorkerTest, ClosingStopsTheWorkerAndAnEndedPagePowersTheDeviceOff) {
    ASSERT_NO_FATAL_FAILURE(OpenWithFedReceiver());
    EXPECT_EQ(SendMessage(Page().m_hWnd, UM_CLOSING, 0, 0), 0);
    EXPECT_EQ(my_dlg3::DeviceHandle(), nullptr);
    EXPECT_EQ(my_dlg3::s_pageActive, 0);
    EXPECT_EQ(device::Device::Current()->State().GetPowerState(), POWER_STATE_ON);
    // What the window display follows to darken its screen.
    device::DeviceWindowDirectory directory(device::Device::Current()->State());
    device::DeviceMonitor monitor(device::Device::Current()->State(), directory);
    EXPECT_TRUE(monitor.PoweredOn());
    // The program keeps its page to its end; a page object that is destroyed powers the
    // device off (the device's own state: the host is not touched), and its screen goes dark.
    OnUi([this] {
        m_host->m_page->DestroyWindow();
        m_host->m_page.reset();
    });
    EXPECT_EQ(device::Device::Current()->State().GetPowerState(), POWER_STATE_OFF);
    for (int i = 0; i < 300 && monitor.PoweredOn(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_FALSE(monitor.PoweredOn());
}

}  // namespace
}  // namespace tavim::testing
