// Keeps a device program in step with the rest of the device: a thread that watches the shared
// state and the clock, redraws the chrome when the shell windows or the minute change, keeps the
// work area below the task bar, and brings this program's windows to the front when another
// program asks for it.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/device/DeviceState.h"
#include "platform/runtime/DeviceWindowDirectory.h"
#include "platform/shell/ShellChrome.h"

namespace tavim::device {

class DeviceMonitor {
  public:
    // Takes the first picture of the state at once and installs the chrome painter; the state
    // and the directory must outlive the monitor.
    DeviceMonitor(DeviceState& state, DeviceWindowDirectory& directory);
    ~DeviceMonitor();  // stops the thread and removes the painter
    DeviceMonitor(const DeviceMonitor&) = delete;
    DeviceMonitor& operator=(const DeviceMonitor&) = delete;

    // The chrome as last seen, and whether the device is powered.
    ShellChromeState Chrome() const;
    bool PoweredOn() const;
    // Called (on the monitor's thread) after windows of this program came to the front at
    // another program's request, so that the display can come to the front of the host too.
    void SetFrontHandler(std::function<void()> handler);

  private:
    void Run();
    // Reads the state; true when the chrome changed.
    bool Refresh();
    // Puts the work area and the chrome on the screen as last seen.
    void ApplyChrome();
    void ServeActivationRequests();

    DeviceState& m_state;
    DeviceWindowDirectory& m_directory;
    mutable std::mutex m_mutex;  // guards what follows
    std::condition_variable m_wake;
    ShellChromeState m_chrome;
    bool m_poweredOn = true;
    std::uint64_t m_generation = ~std::uint64_t{0};
    bool m_stop = false;
    std::function<void()> m_onFront;
    std::thread m_thread;
};

// Brings a window and the windows it owns to the top, without activation messages.
void BringToFrontQuietly(HWND window);

}  // namespace tavim::device
