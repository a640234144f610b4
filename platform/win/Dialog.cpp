#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/Window.h"
#include "platform/win/WindowHooks.h"

namespace {

int MulDivRound(int value, int num, int den) {
    const long long p = static_cast<long long>(value) * num;
    return static_cast<int>(p >= 0 ? (p + den / 2) / den : (p - den / 2) / den);
}

class DialogState : public WindowExtra {
  public:
    ~DialogState() override {
        if (font) {
            DeleteObject(font);
        }
    }
    HFONT font = nullptr;  // owned: made from the template
    int baseX = 0;
    int baseY = 0;
    // EndDialog may come from another thread than the modal loop's.
    std::atomic<bool> ended{false};
    std::atomic<INT_PTR> result{0};
};

DialogState* StateOf(HWND dialog) {
    return dynamic_cast<DialogState*>(GetWindowExtra(dialog));
}

struct BaseUnits {
    int x;
    int y;
};

BaseUnits UnitsOf(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICW tm;
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return BaseUnits{std::max<int>(1, tm.tmAveCharWidth), std::max<int>(1, tm.tmHeight)};
}

std::mutex& TemplateMutex() {
    static std::mutex m;
    return m;
}

std::map<UINT, DialogTemplate>& Templates() {
    static std::map<UINT, DialogTemplate> t;
    return t;
}

LRESULT DialogClassProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWL_DLGPROC));
    if (proc) {
        const INT_PTR r = proc(dialog, message, wParam, lParam);
        if (r) {
            switch (message) {
                // These answer with the procedure's own value.
                case WM_INITDIALOG:
                case WM_CTLCOLORMSGBOX:
                case WM_CTLCOLOREDIT:
                case WM_CTLCOLORLISTBOX:
                case WM_CTLCOLORBTN:
                case WM_CTLCOLORDLG:
                case WM_CTLCOLORSCROLLBAR:
                case WM_CTLCOLORSTATIC:
                    return r;
                default:
                    return GetWindowLongPtr(dialog, DWL_MSGRESULT);
            }
        }
        if (message == WM_INITDIALOG) {
            return 0;
        }
    }
    return DefDlgProc(dialog, message, wParam, lParam);
}

// The template's font at the screen's dots per inch, or null when it names none.
HFONT TemplateFont(const DialogTemplate& t) {
    if (t.fontFace.empty()) {
        return nullptr;
    }
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return CreateFont(-MulDivRound(t.pointSize, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                      DEFAULT_CHARSET, 0, 0, 0, 0, t.fontFace.c_str());
}

HWND CreateDialogWindow(HINSTANCE instance, LPCDLGTEMPLATE t, HWND parent, DLGPROC proc,
                        LPARAM param, bool forModal) {
    if (!t) {
        return nullptr;
    }
    EnsureSystemClasses();
    HFONT font = TemplateFont(*t);
    const BaseUnits units = UnitsOf(font);
    auto px = [&](int du) { return MulDivRound(du, units.x, 4); };
    auto py = [&](int du) { return MulDivRound(du, units.y, 8); };

    int x = px(t->x), y = py(t->y);
    const int cx = px(t->cx), cy = py(t->cy);
    const bool child = (t->style & WS_CHILD) != 0;
    if (!child) {
        if (t->style & DS_CENTER) {
            RECT work;
            SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
            x = work.left + (work.right - work.left - cx) / 2;
            y = work.top + (work.bottom - work.top - cy) / 2;
        } else if (parent && !(t->style & DS_ABSALIGN)) {
            POINT o{};
            ClientToScreen(parent, &o);
            x += o.x;
            y += o.y;
        }
    }
    const std::u16string cls = t->className.empty() ? kDialogClassName : t->className;
    HWND dialog =
        CreateWindowEx(t->exStyle, cls.c_str(), t->caption.c_str(), t->style & ~WS_VISIBLE, x, y,
                       cx, cy, parent, nullptr, instance, nullptr);
    if (!dialog) {
        if (font) {
            DeleteObject(font);
        }
        return nullptr;
    }
    auto state = std::make_unique<DialogState>();
    state->font = font;
    state->baseX = units.x;
    state->baseY = units.y;
    SetWindowExtra(dialog, std::move(state));
    SetWindowLongPtr(dialog, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (font) {
        SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    HWND firstTab = nullptr;
    for (const DialogItemTemplate& item : t->items) {
        HWND control = CreateWindowEx(
            item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
            px(item.x), py(item.y), px(item.cx), py(item.cy), dialog,
            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), instance, nullptr);
        if (!control) {
            std::fprintf(stderr, "window layer: dialog item %d of class \"%s\" cannot be made\n",
                         item.id, Utf16ToUtf8(item.className).c_str());
            DestroyWindow(dialog);
            return nullptr;
        }
        if (font) {
            SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
        if (!firstTab && (item.style & WS_TABSTOP)) {
            firstTab = control;
        }
    }
    if (SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTab), param) && firstTab) {
        SetFocus(firstTab);
    }
    if (!IsWindow(dialog)) {
        return nullptr;
    }
    DialogState* s = StateOf(dialog);
    if (!forModal && (t->style & WS_VISIBLE) && !(s && s->ended)) {
        ShowWindow(dialog, SW_SHOW);
    }
    return dialog;
}

// The modal loops that run, innermost last, each with whether EndDialog has ended it.
struct ModalLoops {
    std::mutex mutex;
    std::vector<std::pair<HWND, bool>> dialogs;
};

ModalLoops& RunningLoops() {
    static ModalLoops loops;
    return loops;
}

class ModalLoopEntry {
  public:
    explicit ModalLoopEntry(HWND dialog) : m_dialog(dialog) {
        std::lock_guard lock(RunningLoops().mutex);
        RunningLoops().dialogs.emplace_back(dialog, false);
    }
    ~ModalLoopEntry() {
        std::lock_guard lock(RunningLoops().mutex);
        auto& dialogs = RunningLoops().dialogs;
        if (const auto it = std::find_if(dialogs.rbegin(), dialogs.rend(),
                                         [this](const auto& d) { return d.first == m_dialog; });
            it != dialogs.rend()) {
            dialogs.erase(std::next(it).base());
        }
    }
    ModalLoopEntry(const ModalLoopEntry&) = delete;
    ModalLoopEntry& operator=(const ModalLoopEntry&) = delete;

  private:
    HWND m_dialog;
};

}  // namespace

HWND InnermostModalDialog() {
    std::lock_guard lock(RunningLoops().mutex);
    const auto& dialogs = RunningLoops().dialogs;
    return dialogs.empty() || dialogs.back().second ? nullptr : dialogs.back().first;
}

void RegisterDialogTemplate(HINSTANCE, UINT id, DialogTemplate dialog) {
    std::lock_guard lock(TemplateMutex());
    Templates()[id] = std::move(dialog);
}

const DialogTemplate* FindDialogTemplate(HINSTANCE, UINT id) {
    std::lock_guard lock(TemplateMutex());
    auto it = Templates().find(id);
    return it == Templates().end() ? nullptr : &it->second;
}

WNDPROC DialogClassWindowProc() {
    return DialogClassProc;
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            auto dc = reinterpret_cast<HDC>(wParam);
            auto brush = reinterpret_cast<HBRUSH>(
                SendMessage(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
            if (!brush) {
                brush = GetSysColorBrush(COLOR_3DFACE);
            }
            RECT r;
            GetClientRect(dialog, &r);
            FillRect(dc, &r, brush);
            return 1;
        }
        case WM_CLOSE:
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return 0;
        default:
            return DefWindowProc(dialog, message, wParam, lParam);
    }
}

HWND CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialog, HWND parent, DLGPROC proc,
                               LPARAM param) {
    return CreateDialogWindow(instance, dialog, parent, proc, param, false);
}

HWND CreateModalDialog(HINSTANCE instance, LPCDLGTEMPLATE dialog, HWND owner, DLGPROC proc,
                       LPARAM param) {
    return CreateDialogWindow(instance, dialog, owner, proc, param, true);
}

bool IsDialogEnded(HWND dialog, INT_PTR* result) {
    DialogState* s = StateOf(dialog);
    if (!s) {
        return true;  // gone
    }
    if (result) {
        *result = s->result;
    }
    return s->ended;
}

INT_PTR RunModalLoop(HWND dialog, HWND owner, ModalFilter filter, void* context) {
    INT_PTR result = 0;
    bool ownerDisabled = false;
    if (!IsDialogEnded(dialog, &result)) {
        if (owner && IsWindowEnabled(owner)) {
            EnableWindow(owner, FALSE);
            ownerDisabled = true;
        }
        ShowWindow(dialog, SW_SHOW);
        const ModalLoopEntry entry(dialog);
        MSG msg;
        while (!IsDialogEnded(dialog, &result)) {
            if (!GetMessage(&msg, nullptr, 0, 0)) {
                // The outer loop ends too.
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (filter && filter(&msg, context)) {
                continue;
            }
            if (!IsDialogMessage(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
    if (ownerDisabled) {
        EnableWindow(owner, TRUE);
    }
    if (IsWindow(dialog)) {
        DestroyWindow(dialog);
    }
    if (owner && IsWindow(owner)) {
        SetActiveWindow(owner);
    }
    return result;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialog, HWND owner, DLGPROC proc,
                               LPARAM param) {
    HWND top = owner;
    while (top && (GetWindowLong(top, GWL_STYLE) & WS_CHILD)) {
        top = GetParent(top);
    }
    HWND d = CreateDialogWindow(instance, dialog, top, proc, param, true);
    if (!d) {
        return -1;
    }
    return RunModalLoop(d, top, nullptr, nullptr);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* s = StateOf(dialog);
    if (!s) {
        return FALSE;
    }
    s->result = result;
    s->ended = true;
    {
        std::lock_guard lock(RunningLoops().mutex);
        for (auto& [running, ended] : RunningLoops().dialogs) {
            ended = ended || running == dialog;
        }
    }
    PostMessage(dialog, WM_NULL, 0, 0);  // wakes the modal loop
    return TRUE;
}

BOOL IsDialogMessage(HWND, LPMSG) {
    // The device has no keyboard navigation; every message is dispatched as it is.
    return FALSE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    DialogState* s = StateOf(dialog);
    if (!s || !rect) {
        return FALSE;
    }
    rect->left = MulDivRound(rect->left, s->baseX, 4);
    rect->right = MulDivRound(rect->right, s->baseX, 4);
    rect->top = MulDivRound(rect->top, s->baseY, 8);
    rect->bottom = MulDivRound(rect->bottom, s->baseY, 8);
    return TRUE;
}

LONG GetDialogBaseUnits() {
    const BaseUnits u = UnitsOf(nullptr);
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(u.x), static_cast<WORD>(u.y)));
}

BOOL SetDlgItemText(HWND dialog, int id, LPCWSTR text) {
    return SetWindowText(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemText(HWND dialog, int id, LPWSTR buffer, int size) {
    return static_cast<UINT>(GetWindowText(GetDlgItem(dialog, id), buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    const std::string s =
        isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    const std::u16string text = Utf8ToUtf16(s);
    return SetDlgItemText(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    WCHAR buffer[32];
    GetDlgItemText(dialog, id, buffer, 32);
    const std::string s = Utf16ToUtf8(buffer);
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    const bool ok = !s.empty() && end && *end == '\0' && (isSigned || v >= 0);
    if (translated) {
        *translated = ok;
    }
    return ok ? static_cast<UINT>(v) : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) {
        return FALSE;
    }
    SendMessage(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    if (!IsWindow(dialog)) {
        return FALSE;
    }
    for (int id = first; id <= last; ++id) {
        if (HWND b = GetDlgItem(dialog, id)) {
            SendMessage(b, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return TRUE;
}
