// What a device program runs in: the device from its settings, the screen's size and dots per
// inch, the window directory shared with the other programs, the chrome, the display, the
// single-instance rule of the framework and, when the settings name one, a device script.
// One per process, made by the program entry before WinMain and ended after it.
#pragma once

#include <memory>
#include <string>

#include "platform/device/Device.h"
#include "platform/runtime/DeviceMonitor.h"
#include "platform/runtime/DeviceWindowDirectory.h"
#include "platform/win/Display.h"
#include "platform/win/MessageQueue.h"

namespace tavim::device {

class ProgramEnd;
class ScriptRunner;

class DeviceRuntime {
  public:
    // The user-interface thread is the calling thread. Settings that cannot be used end the
    // process with a message.
    DeviceRuntime();
    ~DeviceRuntime();
    DeviceRuntime(const DeviceRuntime&) = delete;
    DeviceRuntime& operator=(const DeviceRuntime&) = delete;

    Device& GetDevice() { return *m_device; }
    DeviceMonitor& Monitor() { return *m_monitor; }

    // Called with WinMain's result once it returned: ends the script and answers the process
    // result (2 when the script failed, or was not run because another instance runs).
    int Finish(int programResult);

  private:
    std::shared_ptr<Device> m_device;
    std::shared_ptr<MessageQueue> m_ui;
    std::unique_ptr<ProgramEnd> m_end;
    std::unique_ptr<DeviceWindowDirectory> m_directory;
    std::unique_ptr<DeviceMonitor> m_monitor;
    std::unique_ptr<Display> m_display;
    std::unique_ptr<ScriptRunner> m_script;
};

// The instance handle that device programs receive.
HINSTANCE ProgramInstance();

// The running program's name, such as "Tavim".
std::string ProgramName();

}  // namespace tavim::device
