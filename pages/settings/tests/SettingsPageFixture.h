// The settings page on a user-interface thread of the test's own, a child of a host dialog that
// stands in for the main dialog and records the private messages the page sends it, on a
// device of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pages/settings/MyDlg3.h"
#include "platform/device/Device.h"
#include "platform/device/tests/DeviceFixture.h"
#include "platform/device/tests/TempDir.h"
#include "platform/win/TestDriver.h"
#include "platform/win/Win.h"
#include "resources/ResourceIds.h"
#include "resources/Resources.h"
#include "resources/SettingsPageIds.h"
#include "shell/PrivateMessages.h"

namespace tavim::testing {

// Runs a function on the host's thread (lParam: std::function<void()>*).
inline constexpr UINT kRunOnUi = 0x8100;
inline constexpr UINT kHostTemplate = 900;

// What the host received, in order: "zone 3.5", "method 106", "variant 2", "fix 35.6858".
class MessageLog {
  public:
    void Add(std::string entry) {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    std::vector<std::string> Take() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_entries, {});
    }

  private:
    std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

class HostDlg : public CDialog {
  public:
    explicit HostDlg(MessageLog& log) : CDialog(kHostTemplate), m_log(log) {}

    BOOL OnInitDialog() override {
        m_bFullScreen = FALSE;
        CDialog::OnInitDialog();
        const int w = GetSystemMetrics(SM_CXSCREEN);
        const int h = GetSystemMetrics(SM_CYSCREEN);
        MoveWindow(0, 0, w, h, TRUE);
        m_page = std::make_unique<MyDlg3>(nullptr);
        m_page->Create(IDD_SETTINGS_PAGE, this);
        // Where the main dialog puts its pages: above the tabs' row.
        m_page->SetWindowPos(&wndTop, 0, 0, w, h - 20, SWP_SHOWWINDOW);
        return TRUE;
    }

    LRESULT OnTimeZone(WPARAM w, LPARAM) {
        char text[32];
        std::snprintf(text, sizeof text, "zone %g", *reinterpret_cast<double*>(w));
        m_log.Add(text);
        return 0;
    }
    LRESULT OnPrayerMethod(WPARAM, LPARAM l) {
        m_log.Add("method " + std::to_string(*reinterpret_cast<int*>(l)));
        return 0;
    }
    LRESULT OnLunarVariant(WPARAM, LPARAM l) {
        m_log.Add("variant " + std::to_string(*reinterpret_cast<int*>(l)));
        return 0;
    }
    LRESULT OnGpsFix(WPARAM w, LPARAM) {
        char text[48];
        const auto* fix = reinterpret_cast<GPS_POSITION*>(w);
        std::snprintf(text, sizeof text, "fix %.4f", fix->dblLatitude);
        m_log.Add(text);
        m_passedHeading = fix->flHeading;
        return 0;
    }
    LRESULT OnRun(WPARAM, LPARAM l) {
        (*reinterpret_cast<std::function<void()>*>(l))();
        return 0;
    }

    MessageLog& m_log;
    float m_passedHeading = -1.0f;  // the heading of the last fix passed on, as it arrived
    std::unique_ptr<MyDlg3> m_page;

    DECLARE_MESSAGE_MAP()
};

class SettingsPageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTavimResources(nullptr);
        DialogTemplate host;
        host.style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
        host.cx = 160;
        host.cy = 200;
        host.fontFace = u"MS Shell Dlg";
        host.pointSize = 8;
        RegisterDialogTemplate(nullptr, kHostTemplate, host);
        m_variables = {{device::kDisplayVariable, "headless"},
                       {device::kClockVariable, "2010-06-21T08:05:00Z"},
                       {device::kTimeZoneVariable, "UTC"},
                       {device::kGpsVariable, "none"}};
    }

    void TearDown() override {
        Close();
        device::Device::SetCurrent(nullptr);
    }

    // Makes the device from m_variables and a settings file (zeros unless given), then the page.
    void Open(const std::string& settingsFile = std::string(126, '\0')) {
        auto variables = m_variables;
        variables[device::kRootVariable] = (m_dir.Path() / "device").string();
        device::Device::SetCurrent(std::make_shared<device::Device>(SettingsFrom(variables)));
        std::filesystem::create_directories(StoragePath().parent_path());
        if (!settingsFile.empty()) {
            std::ofstream(StoragePath(), std::ios::binary) << settingsFile;
        }
        m_ui = std::make_unique<UiThread>([this] {
            HostDlg host(m_log);
            m_host = &host;
            host.DoModal();
            m_host = nullptr;
        });
        m_driver = std::make_unique<TestDriver>(m_ui->Queue());
        ASSERT_TRUE(m_driver->WaitForIdle());
        ASSERT_NE(m_host, nullptr);
        ASSERT_NE(Page().m_hWnd, nullptr);
    }

    // Ends the page (its object too, unless kept) and the host.
    void Close() {
        if (!m_ui) {
            return;
        }
        if (m_host) {
            OnUi([this] {
                if (m_host->m_page) {
                    m_host->m_page->DestroyWindow();
                    m_host->m_page.reset();
                }
            });
            PostMessage(m_host->m_hWnd, WM_CLOSE, 0, 0);
        }
        EXPECT_TRUE(m_ui->Join());
        m_ui.reset();
    }

    void OnUi(std::function<void()> f) {
        SendMessage(m_host->m_hWnd, kRunOnUi, 0, reinterpret_cast<LPARAM>(&f));
    }

    MyDlg3& Page() { return *m_host->m_page; }
    HWND Item(int id) { return GetDlgItem(Page().m_hWnd, id); }
    std::u16string Text(int id) {
        WCHAR text[256] = {};
        GetWindowText(Item(id), text, 256);
        return text;
    }
    bool Checked(int id) { return SendMessage(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    bool Enabled(int id) { return IsWindowEnabled(Item(id)) != FALSE; }
    int Selection() {
        return static_cast<int>(SendMessage(Item(IDC_TIME_ZONE), CB_GETCURSEL, 0, 0));
    }

    bool Click(int id) {
        const bool tapped = m_driver->TapControl(id);
        return m_driver->WaitForIdle() && tapped;
    }
    bool Pick(int index) {
        const bool picked = m_driver->PickComboEntry(IDC_TIME_ZONE, index);
        return m_driver->WaitForIdle() && picked;
    }

    // Finger scrolling on the page's empty right-hand side, as a user reaches the lower
    // controls (the content is about 22 layout units high) and back.
    bool ScrollDown() {
        m_driver->Drag({225, 280}, {225, 100});
        return m_driver->WaitForIdle();
    }
    bool ScrollBack() {
        m_driver->Drag({225, 100}, {225, 280});
        return m_driver->WaitForIdle();
    }

    std::filesystem::path StoragePath() const {
        return m_dir.Path() / "device" / "storage" / "Windows" / "data.bin";
    }

    TempDir m_dir;
    std::map<std::string, std::string> m_variables;
    MessageLog m_log;
    std::unique_ptr<UiThread> m_ui;
    std::unique_ptr<TestDriver> m_driver;
    HostDlg* m_host = nullptr;
};

}  // namespace tavim::testing
