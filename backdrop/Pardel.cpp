#include "backdrop/Pardel.h"

#include <cstdint>
#include <initializer_list>

#include "platform/shell/ShellApi.h"
#include "platform/win/ResourceApi.h"
#include "resources/ResourceIds.h"
#include "shell/ShellWindows.h"

namespace {

HINSTANCE s_instance = nullptr;
int s_fullScreen = 1;  // while set, every activation makes the dialog full screen
int s_menuBarHeight = 0;
SHMENUBARINFO s_menuBarInfo{};
// Made by the static initialisation and never deleted: they serve the program's whole life.
const HBRUSH s_dialogBrush = CreateSolidBrush(RGB(150, 150, 150));
const HBRUSH s_staticBrush = CreateSolidBrush(RGB(250, 0, 0));

constexpr UINT kMenuBarToolbar = 100;  // the program carries no such resource

INT_PTR AsResult(HBRUSH brush) {
    return reinterpret_cast<INT_PTR>(brush);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    s_instance = instance;
    HRSRC found =
        FindResource(instance, reinterpret_cast<LPCWSTR>(std::uintptr_t{IDD_BACKDROP}), RT_DIALOG);
    if (!found) {
        return -1;
    }
    const auto* dialog = static_cast<LPCDLGTEMPLATE>(LoadResource(instance, found));
    return static_cast<int>(DialogBoxIndirectParam(instance, dialog, nullptr, &BackdropDlgProc, 0));
}

INT_PTR BackdropDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            if (!InitBackdropDialog(window)) {
                EndDialog(window, -1);
            }
            return FALSE;
        case WM_ACTIVATE:
            if (s_fullScreen) {
                SetBackdropFullScreen(window, TRUE);
            }
            return FALSE;
        case WM_ERASEBKGND:
            ShowShellWindows();
            EndDialog(window, 0);
            return TRUE;
        case WM_COMMAND:
            if (wParam == static_cast<WPARAM>(IDOK)) {
                EndDialog(window, 0);
                return TRUE;
            }
            return DefWindowProc(window, message, wParam, lParam);
        case WM_CTLCOLORDLG:
            return AsResult(s_dialogBrush);
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, RGB(255, 255, 255));
            SetBkMode(dc, TRANSPARENT);
            return AsResult(s_staticBrush);
        }
        default:
            DefWindowProc(window, message, wParam, lParam);
            return FALSE;
    }
}

BOOL InitBackdropDialog(HWND window) {
    SHINITDLGINFO info{SHIDIM_FLAGS, window, SHIDIF_SIZEDLGFULLSCREEN};
    if (!SHInitDialog(&info)) {
        return FALSE;
    }
    s_menuBarInfo = SHMENUBARINFO{};
    s_menuBarInfo.cbSize = sizeof(SHMENUBARINFO);
    s_menuBarInfo.hwndParent = window;
    s_menuBarInfo.nToolBarId = kMenuBarToolbar;
    s_menuBarInfo.hInstRes = s_instance;
    SHCreateMenuBar(&s_menuBarInfo);
    RECT bar{};
    if (GetWindowRect(s_menuBarInfo.hwndMB, &bar)) {
        s_menuBarHeight = bar.bottom - bar.top;
    }
    SetWindowText(window, u"Full Screen Sample");
    return TRUE;
}

void SetBackdropFullScreen(HWND window, BOOL on) {
    s_fullScreen = on;
    SetShellFullScreen(window, on);
    PlaceBackdrop(window, on);
}

void SetShellFullScreen(HWND window, BOOL on) {
    if (on) {
        SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
    } else {
        SHFullScreen(window, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON);
    }
}

void PlaceBackdrop(HWND window, BOOL on) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (on) {
        SetWindowPos(window, nullptr, -1, -1, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(window, nullptr, 0, height - s_menuBarHeight, width, s_menuBarHeight,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The soft keys neither act by default nor go elsewhere than to the dialog while on.
    const WORD state = on ? 3 : 0;
    const LPARAM keyOverride = MAKELPARAM(SHMBOF_NODEFAULT | SHMBOF_NOTIFY, state);
    SendMessage(window, SHCMBM_OVERRIDEKEY, VK_TSOFT1, keyOverride);
    SendMessage(window, SHCMBM_OVERRIDEKEY, VK_TSOFT2, keyOverride);

    RECT target{0, 0, width, height};
    if (!on) {
        SystemParametersInfo(SPI_GETWORKAREA, 0, &target, 0);
        target.bottom -= s_menuBarHeight;
    }
    // The right and bottom edges go where the width and height belong, as this program does.
    MoveWindow(window, target.left, target.top, target.right, target.bottom, FALSE);
}
