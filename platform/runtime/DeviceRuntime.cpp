#include "platform/runtime/DeviceRuntime.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/framework/CWinApp.h"
#include "platform/runtime/ProgramEnd.h"
#include "platform/runtime/ScriptRunner.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/WindowDisplay.h"
#include "platform/win/WindowManager.h"

namespace tavim::device {

HINSTANCE ProgramInstance() {
    // Any value that is not null: the program's resources are kept by number, whatever it is.
    return reinterpret_cast<HINSTANCE>(std::uintptr_t{0x10000});
}

std::string ProgramName() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error).stem().string();
    return program.empty() ? std::string("The program") : program;
}

DeviceRuntime::DeviceRuntime() : m_device(Device::Current()), m_ui(MessageQueue::ForThisThread()) {
    const DeviceSettings& settings = m_device->Settings();
    // The programs this one starts draw headless and run no script: the window and the
    // script belong to the program the user started.
    ::setenv(kDisplayVariable, "headless", 1);
    ::unsetenv(kScriptVariable);
    m_end = std::make_unique<ProgramEnd>(m_ui);

    WindowManager& manager = WindowManager::Instance();
    manager.GetScreen().SetDpi(settings.dpi);
    manager.ResizeScreen(settings.screen.Width(), settings.screen.Height());
    m_directory = std::make_unique<DeviceWindowDirectory>(m_device->State());
    manager.SetDirectory(m_directory.get());
    m_monitor = std::make_unique<DeviceMonitor>(m_device->State(), *m_directory);
    manager.InvalidateScreen(RECT{0, 0, settings.screen.Width(), settings.screen.Height()});

    if (settings.display == DisplayKind::window) {
        try {
            m_display =
                WindowDisplay::Open(settings, *m_monitor, [end = m_end.get()] { end->Request(); });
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
                                                      : ScriptRunner::AtEnd::endProgram,
                                                  [end = m_end.get()] { end->Request(); });
    }
}

DeviceRuntime::~DeviceRuntime() {
    m_script.reset();
    m_end.reset();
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
    // The script stops first: once the queue is marked ended it would see the program idle.
    const bool ok = !m_script || m_script->Finish();
    m_end->Stop();
    if (AnotherInstanceRuns()) {
        // Said, so that no one takes this start for the program's run; a script that was
        // not run is a failure.
        const std::string program = ProgramName();
        std::fprintf(stderr, "%s already runs on this device and was brought to the front%s\n",
                     program.c_str(), m_script ? "; the device script was not run" : "");
        return m_script ? 2 : programResult;
    }
    return ok ? programResult : 2;
}

}  // namespace tavim::device
