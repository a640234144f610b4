#include "platform/runtime/DeviceMonitor.h"

#include <chrono>
#include <vector>

#include "platform/base/CString.h"
#include "platform/shell/ShellApi.h"
#include "platform/shell/ShellWindows.h"
#include "platform/system/Power.h"
#include "platform/system/SystemTime.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

namespace tavim::device {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(40);

std::u16string TimeText() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    CString text;
    text.Format(u"%02d:%02d", static_cast<int>(now.wHour), static_cast<int>(now.wMinute));
    return std::u16string(text.GetString());
}

bool SameChrome(const ShellChromeState& a, const ShellChromeState& b) {
    return a.taskBarVisible == b.taskBarVisible && a.menuBarVisible == b.menuBarVisible &&
           a.sipButtonVisible == b.sipButtonVisible && a.sipButtonEnabled == b.sipButtonEnabled &&
           a.startIcon == b.startIcon && a.time == b.time;
}

}  // namespace

DeviceMonitor::DeviceMonitor(DeviceState& state, DeviceWindowDirectory& directory)
    : m_state(state), m_directory(directory) {
    Refresh();
    WindowManager::Instance().SetDesktopPainter([this](RenderBackend& backend, const RECT&) {
        Screen& screen = WindowManager::Instance().GetScreen();
        DrawShellChrome(backend, Chrome(), screen.Width(), screen.Height(), screen.Dpi());
    });
    ApplyChrome();
    m_thread = std::thread([this] { Run(); });
}

DeviceMonitor::~DeviceMonitor() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    WindowManager::Instance().SetDesktopPainter(nullptr);
}

ShellChromeState DeviceMonitor::Chrome() const {
    std::lock_guard lock(m_mutex);
    return m_chrome;
}

bool DeviceMonitor::PoweredOn() const {
    std::lock_guard lock(m_mutex);
    return m_poweredOn;
}

bool DeviceMonitor::Refresh() {
    const std::uint64_t generation = m_state.Generation();
    ShellChromeState chrome;
    chrome.taskBarVisible = m_state.GetShellWindow(ShellWindow::taskBar).visible;
    chrome.menuBarVisible = m_state.GetShellWindow(ShellWindow::menuBar).visible;
    const ShellWindowFlags sip = m_state.GetShellWindow(ShellWindow::sipButton);
    chrome.sipButtonVisible = sip.visible;
    chrome.sipButtonEnabled = sip.enabled;
    chrome.startIcon = SHStartIconVisible();
    chrome.time = TimeText();
    const bool powered = (m_state.GetPowerState() & POWER_STATE_OFF) == 0;
    std::lock_guard lock(m_mutex);
    const bool changed = !SameChrome(chrome, m_chrome) || powered != m_poweredOn;
    m_chrome = std::move(chrome);
    m_poweredOn = powered;
    m_generation = generation;
    return changed;
}

void DeviceMonitor::Run() {
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, kPollInterval, [this] { return m_stop; })) {
        lock.unlock();
        if (Refresh()) {
            ApplyChrome();
        }
        ServeActivationRequests();
        lock.lock();
    }
}

void DeviceMonitor::ApplyChrome() {
    Screen& screen = WindowManager::Instance().GetScreen();
    const ShellChromeState chrome = Chrome();
    // The work area lies below the task bar; the menu bar belongs to the programs' area.
    const int bar = ShellBarHeight(screen.Dpi());
    screen.SetWorkArea(RECT{0, chrome.taskBarVisible ? bar : 0, screen.Width(), screen.Height()});
    for (ShellWindowKind kind : {ShellWindowKind::taskBar, ShellWindowKind::menuBar}) {
        WindowManager::Instance().InvalidateScreen(
            ShellWindowRect(kind, screen.Width(), screen.Height(), screen.Dpi()));
    }
}

void DeviceMonitor::SetFrontHandler(std::function<void()> handler) {
    std::lock_guard lock(m_mutex);
    m_onFront = std::move(handler);
}

void DeviceMonitor::ServeActivationRequests() {
    const std::vector<HWND> windows = m_directory.TakeActivationRequests();
    for (HWND window : windows) {
        BringToFrontQuietly(window);
    }
    if (windows.empty()) {
        return;
    }
    std::function<void()> onFront;
    {
        std::lock_guard lock(m_mutex);
        onFront = m_onFront;
    }
    if (onFront) {
        onFront();
    }
}

void BringToFrontQuietly(HWND window) {
    constexpr UINT kFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    std::vector<HWND> owned;
    for (HWND t = GetWindow(GetDesktopWindow(), GW_CHILD); t; t = GetWindow(t, GW_HWNDNEXT)) {
        if (GetWindow(t, GW_OWNER) == window) {
            owned.push_back(t);
        }
    }
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kFlags);
    // Owned windows stay above their owner, in their order.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, kFlags);
    }
}

}  // namespace tavim::device
