// The window directory of a device program: it publishes the program's top-level windows in the
// device's shared table and answers FindWindow with the windows of the other programs and the
// device's three shell windows, whose flags live in the shared state.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "platform/device/DeviceState.h"
#include "platform/win/WindowDirectory.h"

namespace tavim::device {

class DeviceWindowDirectory : public WindowDirectory {
  public:
    // The state must outlive the directory.
    explicit DeviceWindowDirectory(DeviceState& state);

    void Publish(const TopLevelWindowInfo& window) override;
    void Withdraw(HWND window) override;
    HWND Find(const char16_t* className, const char16_t* title) override;

    std::optional<ForeignWindowState> State(HWND window) override;
    bool Show(HWND window, int command, bool* wasVisible) override;
    bool Enable(HWND window, bool enable, bool* wasDisabled) override;
    bool BringToFront(HWND window) override;

    // The handle of a shell window, the same in every program of the device.
    static HWND ShellWindowHandle(ShellWindow window);
    static std::optional<ShellWindow> ShellWindowOf(HWND window);

    // This program's windows for which another program asked to be brought to the front.
    std::vector<HWND> TakeActivationRequests();

  private:
    static HWND ForeignHandle(std::uint64_t id);
    std::optional<TopLevelWindow> ForeignWindow(HWND window) const;

    DeviceState& m_state;
    std::mutex m_mutex;
    std::map<HWND, std::uint64_t> m_published;  // this program's windows and their device ids
};

}  // namespace tavim::device
