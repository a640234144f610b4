#include "platform/runtime/DeviceRuntime.h"

#include <cstdio>
#include <cstdlib>

#include "platform/framework/CWinApp.h"
#include "platform/runtime/ScriptRunner.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/WindowDisplay.h"
#include "platform/win/WindowManager.h"

namespace tavim::device {

HINSTANCE ProgramInstance() {
    // Any value that is not null: the program's resources are kept by number, whatever it is.
    return reinterpret_cast<HINSTANCE>(std::uintptr_t{0x10000});
}

DeviceRuntime::DeviceRuntime() : m_device(Device::Current()), m_ui(MessageQueue::ForThisThread()) {
    const DeviceSettings& settings = m_device->Settings();
    // The programs this one starts draw headless and run no script: the window and the
    // script belong to the program the user started.
    ::setenv(kDisplayVariable, "headless", 1);
    ::unsetenv(kScriptVariable);

    WindowManager& manager = WindowManager::Instance();
    manager.GetScreen().SetDpi(settings.dpi);
    manager.ResizeScreen(settings.screen.Width(), settings.screen.Height());
    m_directory = std::make_unique<DeviceWindowDirectory>(m_device->State());
    manager.SetDirectory(m_directory.get());
    m_monitor = std::make_unique<DeviceMonitor>(m_device->State(), *m_directory);
    manager.InvalidateScreen(RECT{0, 0, settings.screen.Width(), settings.screen.Height()});

    if (settings.display == DisplayKind::window) {
        try {
            m_display = WindowDisplay::Open(settings, *m_monitor, m_ui);
        } catch (const WindowDisplayError&) {
            m_monitor.reset();
            manager.SetDirectory(nullptr);
            m_directory.reset();
            throw;
        }
        m_monitor->SetFrontHandler([display = m_display.get()] { display->Raise(); });
    } else {
        m_display = std::make_unique<HeadlessDisplay>();
    }
    manager.GetScreen().SetDisplay(m_display.get());
    AfxSetInstanceCheck(&CheckSingleInstance);

    if (!settings.script.empty()) {
        m_script = std::make_unique<ScriptRunner>(settings.script, m_ui, *m_device,
                                                  settings.display == DisplayKind::window
                                                      ? ScriptRunner::AtEnd::leaveToUser
                                                      : ScriptRunner::AtEnd::endProgram);
    }
}

DeviceRuntime::~DeviceRuntime() {
    m_script.reset();
    WindowManager& manager = WindowManager::Instance();
    manager.GetScreen().SetDisplay(nullptr);
    m_monitor->SetFrontHandler(nullptr);
    m_display.reset();
    m_monitor.reset();
    manager.SetDirectory(nullptr);
    m_directory.reset();
    AfxSetInstanceCheck(nullptr);
}

int DeviceRuntime::Finish(int programResult) {
    if (!m_script) {
        return programResult;
    }
    const bool ok = m_script->Finish();
    return ok ? programResult : 2;
}

}  // namespace tavim::device
