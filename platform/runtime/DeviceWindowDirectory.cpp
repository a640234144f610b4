/*
 * Sorts window handles into ranges: handles from 2^32 up to 2^40 stand for other programs' windows
 * in the shared device table (2^32 plus their device id), and handles from 2^40 stand for the
 * shell windows (2^40 plus their index). Publish and Withdraw keep the shared table in step with
 * this program's top-level windows, recording each one's device id in m_published under m_mutex.
 * Find, State, Show, Enable and BringToFront decode a handle by its range and read or write the
 * shared DeviceState. Another program's BringToFront leaves a request in that state, which this
 * program collects through TakeActivationRequests.
 */
#include "platform/runtime/DeviceWindowDirectory.h"

#include <unistd.h>

#include "platform/device/DeviceFileSystem.h"
#include "platform/shell/ShellWindows.h"
#include "platform/win/WindowManager.h"
#include "platform/win/WindowStyles.h"

namespace tavim::device {

namespace {

// Foreign windows are 2^32 + their device id; the shell windows sit above every such handle.
constexpr std::uintptr_t kForeignBase = std::uintptr_t{1} << 32;
constexpr std::uintptr_t kShellBase = std::uintptr_t{1} << 40;

// Translates visibility, ownership and the WS_EX_TOOLWINDOW extended style into the device table's
// flag bits; every other style bit is dropped.
std::uint32_t FlagsOf(const TopLevelWindowInfo& window) {
    std::uint32_t flags = 0;
    if (window.visible) {
        flags |= kWindowVisible;
    }
    if (window.hasOwner) {
        flags |= kWindowOwned;
    }
    if (window.exStyle & WS_EX_TOOLWINDOW) {
        flags |= kWindowToolWindow;
    }
    return flags;
}

}  // namespace

DeviceWindowDirectory::DeviceWindowDirectory(DeviceState& state) : m_state(state) {}

// The handle is the base plus the enum value: the shell window with value 1 becomes 2^40 + 1, the
// same number in every program.
HWND DeviceWindowDirectory::ShellWindowHandle(ShellWindow window) {
    return reinterpret_cast<HWND>(kShellBase + static_cast<std::uintptr_t>(window));
}

std::optional<ShellWindow> DeviceWindowDirectory::ShellWindowOf(HWND window) {
    const auto value = reinterpret_cast<std::uintptr_t>(window);
    // Accepts only [2^40, 2^40 + kShellWindowCount), so foreign handles and this program's own
    // handles yield nullopt.
    if (value < kShellBase || value >= kShellBase + kShellWindowCount) {
        return std::nullopt;
    }
    return static_cast<ShellWindow>(value - kShellBase);
}

HWND DeviceWindowDirectory::ForeignHandle(std::uint64_t id) {
    return reinterpret_cast<HWND>(kForeignBase + static_cast<std::uintptr_t>(id));
}

// A handle already published only has its flags refreshed; a new one is remembered only when
// AddTopLevelWindow returns an id, so a failed add is tried again on the next Publish.
void DeviceWindowDirectory::Publish(const TopLevelWindowInfo& window) {
    std::lock_guard lock(m_mutex);
    auto it = m_published.find(window.handle);
    if (it != m_published.end()) {
        m_state.UpdateTopLevelWindow(it->second, FlagsOf(window));
        return;
    }
    if (const auto id = m_state.AddTopLevelWindow(window.className, FlagsOf(window))) {
        m_published.emplace(window.handle, *id);
    }
}

// A handle never published, or already withdrawn, is ignored.
void DeviceWindowDirectory::Withdraw(HWND window) {
    std::lock_guard lock(m_mutex);
    auto it = m_published.find(window);
    if (it != m_published.end()) {
        m_state.RemoveTopLevelWindow(it->second);
        m_published.erase(it);
    }
}

// Shell windows are matched by class first; a non-empty title makes them miss. Any other search
// that gives a title, even an empty one, finds nothing.
HWND DeviceWindowDirectory::Find(const char16_t* className, const char16_t* title) {
    if (className) {
        for (int i = 0; i < kShellWindowCount; ++i) {
            const auto shell = static_cast<ShellWindow>(i);
            if (DeviceNamesEqual(className, ShellWindowClass(shell))) {
                // The shell windows carry no title.
                return title && *title ? nullptr : ShellWindowHandle(shell);
            }
        }
    }
    if (title) {
        // Titles are not shared between programs.
        return nullptr;
    }
    // Comparing process ids keeps this program's own published windows out of the answer; the
    // first entry from another process wins.
    const int self = static_cast<int>(::getpid());
    for (const TopLevelWindow& w : m_state.FindTopLevelWindows(className ? className : u"")) {
        if (w.processId != self) {
            return ForeignHandle(w.id);
        }
    }
    return nullptr;
}

std::optional<TopLevelWindow> DeviceWindowDirectory::ForeignWindow(HWND window) const {
    const auto value = reinterpret_cast<std::uintptr_t>(window);
    // The strict comparison leaves kForeignBase itself (id 0) undecoded; the linear search yields
    // nullopt for an id no longer in the table.
    if (value <= kForeignBase || value >= kShellBase) {
        return std::nullopt;
    }
    const std::uint64_t id = value - kForeignBase;
    for (const TopLevelWindow& w : m_state.FindTopLevelWindows()) {
        if (w.id == id) {
            return w;
        }
    }
    return std::nullopt;
}

// A shell window reports its class, a rect computed from the current screen width, height and DPI,
// and its shared flags; a foreign window reports only class and visibility, the rest left at
// defaults.
std::optional<ForeignWindowState> DeviceWindowDirectory::State(HWND window) {
    if (const auto shell = ShellWindowOf(window)) {
        Screen& screen = WindowManager::Instance().GetScreen();
        const ShellWindowFlags flags = m_state.GetShellWindow(*shell);
        ForeignWindowState state;
        state.className = ShellWindowClass(*shell);
        state.rect = ShellWindowRect(static_cast<ShellWindowKind>(*shell), screen.Width(),
                                     screen.Height(), screen.Dpi());
        state.visible = flags.visible;
        state.enabled = flags.enabled;
        return state;
    }
    if (const auto w = ForeignWindow(window)) {
        ForeignWindowState state;
        state.className = w->className;
        state.visible = (w->flags & kWindowVisible) != 0;
        return state;
    }
    return std::nullopt;
}

// Only shell windows are shown or hidden here; every command except SW_HIDE makes the window
// visible. For other handles it returns false and leaves wasVisible untouched.
bool DeviceWindowDirectory::Show(HWND window, int command, bool* wasVisible) {
    const auto shell = ShellWindowOf(window);
    if (!shell) {
        return false;
    }
    *wasVisible = m_state.GetShellWindow(*shell).visible;
    m_state.SetShellWindowVisible(*shell, command != SW_HIDE);
    return true;
}

// As with Show: only shell windows, and wasDisabled is set only when true is returned.
bool DeviceWindowDirectory::Enable(HWND window, bool enable, bool* wasDisabled) {
    const auto shell = ShellWindowOf(window);
    if (!shell) {
        return false;
    }
    *wasDisabled = !m_state.GetShellWindow(*shell).enabled;
    m_state.SetShellWindowEnabled(*shell, enable);
    return true;
}

// Only foreign windows; the request is stored in the shared state for the owning program to
// collect.
bool DeviceWindowDirectory::BringToFront(HWND window) {
    const auto w = ForeignWindow(window);
    if (!w) {
        return false;
    }
    m_state.RequestActivation(w->id);
    return true;
}

// Returns each of this program's published windows for which the shared state reports at least one
// request.
std::vector<HWND> DeviceWindowDirectory::TakeActivationRequests() {
    std::vector<HWND> out;
    std::lock_guard lock(m_mutex);
    for (const auto& [handle, id] : m_published) {
        if (m_state.TakeActivationRequests(id) > 0) {
            out.push_back(handle);
        }
    }
    return out;
}

}  // namespace tavim::device
