/*
 * Decides whether this start of the program may go on. The first start creates a named mutex built
 * from its module path and keeps it open. A later start finds that the mutex already exists and
 * polls the device's top-level windows for the first instance's main window. When it finds that
 * window, it requests its activation, sets the flag that AnotherInstanceRuns reads and returns
 * FALSE.
 */
#include "platform/runtime/SingleInstance.h"

#include <array>
#include <atomic>
#include <thread>

#include <unistd.h>

#include "platform/base/LastError.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceFileSystem.h"
#include "platform/system/NamedMutex.h"
#include "platform/system/Process.h"

namespace tavim::device {

std::u16string InstanceMutexName(std::u16string_view programPath) {
    std::u16string name(programPath);
    // Only the separators change; every other character, case included, is kept as it stands.
    for (char16_t& c : name) {
        if (c == u'\\') {
            c = u'/';
        }
    }
    return name;
}

std::optional<TopLevelWindow> FindRunningInstance(DeviceState& state,
                                                  std::u16string_view programPath) {
    static constexpr std::array<std::u16string_view, 3> kIgnored{u"shfind", u"static",
                                                                 u"CursorWindow"};
    // The own process is skipped so that a start never mistakes its own window for another
    // instance.
    const int self = static_cast<int>(::getpid());
    for (const TopLevelWindow& w : state.FindTopLevelWindows()) {
        if (w.processId == self || !(w.flags & kWindowVisible) ||
            (w.flags & (kWindowOwned | kWindowChild | kWindowToolWindow)) ||
            !DeviceNamesEqual(w.programPath, programPath)) {
            continue;
        }
        // An ignored class only skips that window; the scan goes on, and the first remaining match
        // in FindTopLevelWindows order wins.
        bool ignored = false;
        for (std::u16string_view cls : kIgnored) {
            ignored = ignored || DeviceNamesEqual(w.className, cls);
        }
        if (!ignored) {
            return w;
        }
    }
    return std::nullopt;
}

namespace {
// Set only by CheckSingleInstance; atomic so that any thread may read it.
std::atomic<bool> g_anotherRuns{false};
}  // namespace

bool AnotherInstanceRuns() {
    return g_anotherRuns;
}

BOOL CheckSingleInstance(CWinApp*) {
    WCHAR path[kMaxDevicePath] = {};
    GetModuleFileName(nullptr, path, kMaxDevicePath);
    const std::u16string name = InstanceMutexName(path);
    // Kept open until the process ends: later starts see it while this one runs.
    static HANDLE mutex = nullptr;
    mutex = CreateMutex(nullptr, FALSE, name.c_str());
    // GetLastError is read straight after CreateMutex. A failed or newly created mutex lets the
    // start go on; only an existing one leads to the search.
    if (!mutex || GetLastError() != ERROR_ALREADY_EXISTS) {
        return TRUE;
    }
    DeviceState& state = Device::Current()->State();
    // A holder of the mutex whose window is not yet shown gets up to 39 pauses of 250 ms, which is
    // 9.75 s. There is no pause after the last try.
    for (int i = 0; i < kInstanceSearchTries; ++i) {
        if (const auto running = FindRunningInstance(state, path)) {
            state.RequestActivation(running->id);
            g_anotherRuns = true;
            return FALSE;
        }
        if (i + 1 < kInstanceSearchTries) {
            std::this_thread::sleep_for(kInstanceSearchPause);
        }
    }
    // No window was found, so this start goes on beside the mutex's holder.
    return TRUE;
}

}  // namespace tavim::device
