#include "platform/shell/ShellApi.h"

#include <atomic>
#include <mutex>
#include <set>
#include <utility>

#include "platform/base/LastError.h"
#include "platform/shell/ShellWindows.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

namespace {

std::atomic<bool> g_startIcon{true};

struct MenuBarResources {
    std::mutex mutex;
    std::set<UINT> ids;
};

MenuBarResources& Resources() {
    static MenuBarResources resources;
    return resources;
}

bool Shown(ShellWindowKind kind) {
    HWND window = FindShellWindow(kind);
    return window && IsWindowVisible(window);
}

void ShowShellWindow(ShellWindowKind kind, bool show) {
    if (HWND window = FindShellWindow(kind)) {
        ShowWindow(window, show ? SW_SHOW : SW_HIDE);
    }
}

// The class of the menu bars that programs make; the device's own menu bar has the same class.
const char16_t* MenuBarClass() {
    static const bool registered = [] {
        WNDCLASSW cls{};
        cls.lpfnWndProc = &DefWindowProc;
        cls.lpszClassName = ShellWindowClassName(ShellWindowKind::menuBar);
        cls.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        return RegisterClass(&cls) != 0;
    }();
    (void)registered;
    return ShellWindowClassName(ShellWindowKind::menuBar);
}

}  // namespace

BOOL SHInitExtraControls() {
    return TRUE;
}

BOOL SHInitDialog(PSHINITDLGINFO info) {
    if (!info || !(info->dwMask & SHIDIM_FLAGS) || !IsWindow(info->hDlg)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD flags = info->dwFlags;
    if (flags & SHIDIF_DONEBUTTON) {
        SetWindowLong(info->hDlg, GWL_EXSTYLE,
                      static_cast<LONG>(static_cast<DWORD>(GetWindowLong(info->hDlg, GWL_EXSTYLE)) |
                                        WS_EX_CAPTIONOKBTN));
    }
    if (flags & (SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_FULLSCREENNOMENUBAR)) {
        Screen& screen = WindowManager::Instance().GetScreen();
        const int bar = ShellBarHeight(screen.Dpi());
        const int top = Shown(ShellWindowKind::taskBar) ? bar : 0;
        int bottom = screen.Height();
        if (!(flags & SHIDIF_FULLSCREENNOMENUBAR) && Shown(ShellWindowKind::menuBar)) {
            bottom -= bar;
        }
        SetWindowPos(info->hDlg, nullptr, 0, top, screen.Width(), std::max(bottom - top, 0),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

BOOL SHFullScreen(HWND window, DWORD state) {
    constexpr DWORD kKnown = SHFS_SHOWTASKBAR | SHFS_HIDETASKBAR | SHFS_SHOWSIPBUTTON |
                             SHFS_HIDESIPBUTTON | SHFS_SHOWSTARTICON | SHFS_HIDESTARTICON;
    if (!IsWindow(window) || !(state & kKnown)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (state & SHFS_HIDETASKBAR) {
        ShowShellWindow(ShellWindowKind::taskBar, false);
    } else if (state & SHFS_SHOWTASKBAR) {
        ShowShellWindow(ShellWindowKind::taskBar, true);
    }
    if (state & SHFS_HIDESIPBUTTON) {
        ShowShellWindow(ShellWindowKind::sipButton, false);
    } else if (state & SHFS_SHOWSIPBUTTON) {
        ShowShellWindow(ShellWindowKind::sipButton, true);
    }
    if (state & (SHFS_HIDESTARTICON | SHFS_SHOWSTARTICON)) {
        const bool show = !(state & SHFS_HIDESTARTICON);
        if (g_startIcon.exchange(show) != show) {
            Screen& screen = WindowManager::Instance().GetScreen();
            WindowManager::Instance().InvalidateScreen(ShellWindowRect(
                ShellWindowKind::taskBar, screen.Width(), screen.Height(), screen.Dpi()));
        }
    }
    return TRUE;
}

bool SHStartIconVisible() {
    return g_startIcon.load();
}

BOOL SHCreateMenuBar(PSHMENUBARINFO info) {
    if (!info || info->cbSize != sizeof(SHMENUBARINFO) || !IsWindow(info->hwndParent)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    info->hwndMB = nullptr;
    {
        std::lock_guard lock(Resources().mutex);
        if (!Resources().ids.contains(info->nToolBarId)) {
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
            return FALSE;
        }
    }
    Screen& screen = WindowManager::Instance().GetScreen();
    const RECT r =
        ShellWindowRect(ShellWindowKind::menuBar, screen.Width(), screen.Height(), screen.Dpi());
    info->hwndMB = CreateWindowEx(0, MenuBarClass(), u"", WS_POPUP | WS_VISIBLE, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, info->hwndParent, nullptr,
                                  info->hInstRes, nullptr);
    return info->hwndMB ? TRUE : FALSE;
}

void RegisterMenuBarResource(HINSTANCE, UINT id) {
    std::lock_guard lock(Resources().mutex);
    Resources().ids.insert(id);
}
