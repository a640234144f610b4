// The shell library of the device: the extra controls, dialogs sized to the screen, the full
// screen switch of the shell windows, the menu bar and the soft keys.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinHandles.h"
#include "platform/win/WindowTypes.h"

// SHInitDialog
inline constexpr DWORD SHIDIM_FLAGS = 0x0001;
inline constexpr DWORD SHIDIF_DONEBUTTON = 0x0001;           // an OK button in the caption
inline constexpr DWORD SHIDIF_SIZEDLG = 0x0002;              // the area between the bars
inline constexpr DWORD SHIDIF_SIZEDLGFULLSCREEN = 0x0004;    // as SIZEDLG, whatever the panel
inline constexpr DWORD SHIDIF_SIPDOWN = 0x0008;              // lowers the input panel
inline constexpr DWORD SHIDIF_FULLSCREENNOMENUBAR = 0x0010;  // no room for a menu bar
inline constexpr DWORD SHIDIF_EMPTYMENU = 0x0020;            // an empty menu bar

struct SHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
};
using PSHINITDLGINFO = SHINITDLGINFO*;

// SHFullScreen
inline constexpr DWORD SHFS_SHOWTASKBAR = 0x0001;
inline constexpr DWORD SHFS_HIDETASKBAR = 0x0002;
inline constexpr DWORD SHFS_SHOWSIPBUTTON = 0x0004;
inline constexpr DWORD SHFS_HIDESIPBUTTON = 0x0008;
inline constexpr DWORD SHFS_SHOWSTARTICON = 0x0010;
inline constexpr DWORD SHFS_HIDESTARTICON = 0x0020;

// SHCreateMenuBar
struct SHMENUBARINFO {
    DWORD cbSize;
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;  // the menu bar's toolbar resource
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;  // out: the menu bar's window
    COLORREF clrBk;
};
using PSHMENUBARINFO = SHMENUBARINFO*;

// The soft keys and their override: wParam the key, lParam MAKELPARAM(mask, state).
inline constexpr UINT SHCMBM_OVERRIDEKEY = 0x0593;
inline constexpr WPARAM VK_TSOFT1 = 0x70;
inline constexpr WPARAM VK_TSOFT2 = 0x71;
inline constexpr WORD SHMBOF_NODEFAULT = 0x0001;  // the key does not do its default action
inline constexpr WORD SHMBOF_NOTIFY = 0x0002;     // the key goes to the window

// The shell's own controls are the window layer's; answers TRUE.
BOOL SHInitExtraControls();

// Sizes a dialog to the screen by the flags: SIZEDLG, SIZEDLGFULLSCREEN and FULLSCREENNOMENUBAR
// each give it the screen's width below the task bar (when shown), down to the menu bar (when
// shown) or, with FULLSCREENNOMENUBAR, to the bottom; DONEBUTTON gives it the OK button in its
// caption. FALSE for a null record, a record without SHIDIM_FLAGS or a window that does not exist.
BOOL SHInitDialog(PSHINITDLGINFO info);

// Hides or shows the task bar, the input-panel button and the task bar's start icon. FALSE for
// a window that does not exist or no state flag.
BOOL SHFullScreen(HWND window, DWORD state);
// Whether the task bar shows its start icon (this program's choice).
bool SHStartIconVisible();

// Makes the menu bar from its toolbar resource (RegisterMenuBarResource) at the bottom of the
// screen and answers its window in hwndMB. FALSE, hwndMB null and ERROR_RESOURCE_NAME_NOT_FOUND
// when the program carries no such resource; ERROR_INVALID_PARAMETER for a bad record.
BOOL SHCreateMenuBar(PSHMENUBARINFO info);
// Declares a toolbar resource of the program (as a resource compiler would).
void RegisterMenuBarResource(HINSTANCE instance, UINT id);
