// A small device program for the runtime's tests. Its first word says what it does:
//   hide     hides the task bar, the input-panel button and the start icon, disables the
//            input-panel button; ends with 0 when it then sees the task bar hidden
//   report   ends with the shell windows' flags it sees: 1 task bar shown, 2 menu bar shown,
//            4 input-panel button shown, 8 input-panel button enabled (64: one is missing)
//   dialog   a dialog with a button (1001), a combo box (1002) and a label (1003) that tells
//            what was pressed or picked, or where the stylus went down and up on the dialog
//            ("down X,Y moves N up X,Y", screen points); a script drives it
//   gps      the dialog with the device's GPS open: the button shows the newest position
//   covered  the dialog under a window of class "ProbeCover" that covers all of the button and
//            all of the combo box but its right-hand end
//   app      a framework program under the single-instance rule: its main dialog and, above
//            it, a tool window of class "ProbePopup"; each start that gets past the rule adds a
//            line to "\Windows\starts.txt"
//   box      the dialog and, once its loop runs, a message box above it; "\Windows\ends.txt"
//            gets "box gone" when the box has gone and "dialog closes" when the dialog is asked
//            to close, in the order they come
#include <algorithm>
#include <fstream>
#include <string>

#include "platform/device/Device.h"
#include "platform/framework/Afx.h"
#include "platform/gps/GpsApi.h"
#include "platform/shell/ShellApi.h"
#include "platform/shell/ShellWindows.h"
#include "platform/win/Win.h"
#include "platform/win/WinMain.h"

namespace {

constexpr UINT kDialogTemplate = 100;
constexpr int kButton = 1001;
constexpr int kCombo = 1002;
constexpr int kLabel = 1003;
constexpr COLORREF kBackground = RGB(0, 128, 0);
HANDLE g_gps = nullptr;
bool g_covered = false;
std::string g_stroke;
int g_moves = 0;

std::string ScreenPoint(HWND dialog, LPARAM lParam) {
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(dialog, &p);
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

void ShowPosition(HWND dialog) {
    GPS_POSITION position{};
    position.dwVersion = GPS_VERSION_1;
    position.dwSize = sizeof position;
    if (GPSGetPosition(g_gps, &position, 60000, 0) != ERROR_SUCCESS ||
        !(position.dwValidFields & GPS_VALID_LATITUDE)) {
        SetDlgItemText(dialog, kLabel, u"no position");
        return;
    }
    CString text;
    text.Format(u"%.4f %.4f", position.dblLatitude, position.dblLongitude);
    SetDlgItemText(dialog, kLabel, text.GetString());
}

void RegisterTemplates(HINSTANCE instance) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT;
    t.cx = 150;
    t.cy = 120;
    t.caption = u"Probe";
    t.fontFace = u"MS Shell Dlg";
    t.pointSize = 8;
    t.items = {
        {u"BUTTON", kButton, u"Press", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10, 10, 60, 14},
        {u"COMBOBOX", kCombo, u"", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 10, 30, 80, 60},
        {u"STATIC", kLabel, u"", WS_VISIBLE, 10, 50, 120, 12},
    };
    RegisterDialogTemplate(instance, kDialogTemplate, t);
}

// A class of plain windows that draw nothing of their own.
void RegisterPlainClass(LPCWSTR name, HINSTANCE instance = nullptr) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &DefWindowProc;
    cls.lpszClassName = name;
    cls.hInstance = instance;
    RegisterClass(&cls);
}

void Record(const char* line) {
    const auto device = tavim::device::Device::Current();
    if (const auto file = device->Files().HostPath(u"\\Windows\\ends.txt")) {
        std::ofstream(*file, std::ios::app) << line << "\n";
    }
}

constexpr UINT kOpenBox = WM_APP + 8;

INT_PTR BoxDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // The box comes from the dialog's own loop, so that its loop runs inside that one.
            PostMessage(dialog, kOpenBox, 0, 0);
            return TRUE;
        case kOpenBox:
            MessageBox(dialog, u"File Error!", u"Probe", MB_OK);
            Record("box gone");
            return TRUE;
        case WM_CLOSE:
            Record("dialog closes");
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

// Owned by the dialog, so that it stays above it.
void Cover(HWND dialog) {
    RegisterPlainClass(u"ProbeCover");
    RECT combo;
    GetWindowRect(GetDlgItem(dialog, kCombo), &combo);
    RECT button;
    GetWindowRect(GetDlgItem(dialog, kButton), &button);
    const int left = std::min(combo.left, button.left) - 4;
    CreateWindowEx(WS_EX_TOOLWINDOW, u"ProbeCover", u"", WS_POPUP | WS_VISIBLE, left,
                   button.top - 4, combo.right - 6 - left, combo.bottom + 4 - (button.top - 4),
                   dialog, nullptr, nullptr, nullptr);
}

INT_PTR ProbeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    static HBRUSH background = CreateSolidBrush(kBackground);
    switch (message) {
        case WM_LBUTTONDOWN:
            SetCapture(dialog);
            g_stroke = "down " + ScreenPoint(dialog, lParam);
            g_moves = 0;
            return TRUE;
        case WM_MOUSEMOVE:
            g_moves += GetCapture() == dialog ? 1 : 0;
            return TRUE;
        case WM_LBUTTONUP: {
            ReleaseCapture();
            const std::string stroke = g_stroke + " moves " + std::to_string(g_moves) + " up " +
                                       ScreenPoint(dialog, lParam);
            SetDlgItemText(dialog, kLabel, Utf8ToUtf16(stroke).c_str());
            return TRUE;
        }
        case WM_INITDIALOG: {
            SHINITDLGINFO info{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN};
            SHInitDialog(&info);
            for (const char16_t* entry : {u"Alpha", u"Beta", u"Gamma"}) {
                SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0,
                                   reinterpret_cast<LPARAM>(entry));
            }
            if (g_covered) {
                Cover(dialog);
            }
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == kButton && HIWORD(wParam) == BN_CLICKED && g_gps) {
                ShowPosition(dialog);
            } else if (LOWORD(wParam) == kButton && HIWORD(wParam) == BN_CLICKED) {
                SetDlgItemText(dialog, kLabel, u"pressed");
            } else if (LOWORD(wParam) == kCombo && HIWORD(wParam) == CBN_SELCHANGE) {
                WCHAR text[64] = {};
                const auto index = SendDlgItemMessage(dialog, kCombo, CB_GETCURSEL, 0, 0);
                SendDlgItemMessage(dialog, kCombo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                   reinterpret_cast<LPARAM>(text));
                SetDlgItemText(dialog, kLabel, text);
            } else if (LOWORD(wParam) == IDOK) {
                EndDialog(dialog, 0);
            }
            return TRUE;
        case WM_CTLCOLORDLG:
            return reinterpret_cast<INT_PTR>(background);
        default:
            return FALSE;
    }
}

int Hide(HINSTANCE instance) {
    RegisterPlainClass(u"ProbeWindow", instance);
    HWND window = CreateWindowEx(0, u"ProbeWindow", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                                 nullptr, nullptr, instance, nullptr);
    SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
    EnableWindow(FindShellWindow(ShellWindowKind::sipButton), FALSE);
    HWND taskBar = FindShellWindow(ShellWindowKind::taskBar);
    const bool hidden = taskBar && !IsWindowVisible(taskBar);
    DestroyWindow(window);
    return hidden ? 0 : 1;
}

int Report() {
    HWND taskBar = FindShellWindow(ShellWindowKind::taskBar);
    HWND menuBar = FindShellWindow(ShellWindowKind::menuBar);
    HWND sip = FindShellWindow(ShellWindowKind::sipButton);
    if (!taskBar || !menuBar || !sip) {
        return 64;
    }
    return (IsWindowVisible(taskBar) ? 1 : 0) | (IsWindowVisible(menuBar) ? 2 : 0) |
           (IsWindowVisible(sip) ? 4 : 0) | (IsWindowEnabled(sip) ? 8 : 0);
}

class ProbeDlg : public CDialog {
  public:
    ProbeDlg() : CDialog(kDialogTemplate) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // The tool window comes once the dialog shows, so that it lies above the dialog.
        ::PostMessage(m_hWnd, kMakePopup, 0, 0);
        return TRUE;
    }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message != kMakePopup) {
            return CDialog::OnWndMsg(message, wParam, lParam, result);
        }
        RegisterPlainClass(u"ProbePopup");
        // A tool window: never taken for the program's main window.
        CreateWindowEx(WS_EX_TOOLWINDOW, u"ProbePopup", u"", WS_POPUP | WS_VISIBLE, 20, 60, 100, 60,
                       nullptr, nullptr, AfxGetInstanceHandle(), nullptr);
        *result = 0;
        return TRUE;
    }

  private:
    static constexpr UINT kMakePopup = WM_APP + 7;
};

class ProbeApp : public CWinApp {
  public:
    BOOL InitInstance() override {
        const auto device = tavim::device::Device::Current();
        if (const auto file = device->Files().HostPath(u"\\Windows\\starts.txt")) {
            std::ofstream(*file, std::ios::app) << "start\n";
        }
        ProbeDlg dialog;
        m_pMainWnd = &dialog;
        dialog.DoModal();
        return FALSE;
    }
};

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand) {
    RegisterTemplates(instance);
    const std::u16string mode = commandLine ? commandLine : u"";
    if (mode == u"hide") {
        return Hide(instance);
    }
    if (mode == u"report") {
        return Report();
    }
    if (mode == u"app") {
        static ProbeApp app;
        return AfxWinMain(instance, previous, commandLine, showCommand);
    }
    g_covered = mode == u"covered";
    if (mode == u"gps") {
        g_gps = GPSOpenDevice(nullptr, nullptr, nullptr, 0);
        if (!g_gps) {
            return 3;
        }
    }
    const INT_PTR result =
        DialogBoxIndirectParam(instance, FindDialogTemplate(instance, kDialogTemplate), nullptr,
                               mode == u"box" ? &BoxDialogProc : &ProbeDialogProc, 0);
    if (g_gps) {
        GPSCloseDevice(g_gps);
    }
    return result < 0 ? 1 : 0;
}
