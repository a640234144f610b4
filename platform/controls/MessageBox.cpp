/*
 * Runs the message box as a modal dialog built from an in-memory template. MessageBox fills a
 * Request, adds a STATIC label and one push button per answer, and passes the Request's address to
 * the dialog procedure. WM_INITDIALOG stores that address in the DWL_USER slot and sizes the box
 * to the work area, and painting and commands read it back from there. The Request lives on
 * MessageBox's stack, which outlasts the modal loop.
 */
#include "platform/controls/MessageBox.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base/Unsupported.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/PocketLook.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WindowManager.h"

namespace {

// The box's sizes, at the screen's dots per inch (given in pixels at 96).
struct BoxSizes {
    // Each size is computed when a BoxSizes is made, from the screen's dots per inch at that
    // moment.
    int margin = PocketLook::Scaled(nullptr, 6);
    int captionHeight = PocketLook::Scaled(nullptr, 22);
    int iconSize = PocketLook::Scaled(nullptr, 24);
    int buttonWidth = PocketLook::Scaled(nullptr, 56);
    int buttonHeight = PocketLook::Scaled(nullptr, 22);
    int minWidth = PocketLook::Scaled(nullptr, 120);
    int screenGap = PocketLook::Scaled(nullptr, 16);  // the work area's width less the box's
};

struct Request {
    std::u16string text;
    std::u16string caption;
    UINT type = 0;
};

// Only the four listed icon kinds are kept; any other masked value answers 0, meaning no icon.
UINT IconOf(UINT type) {
    const UINT icon = type & MB_ICONMASK;
    return icon == MB_ICONEXCLAMATION || icon == MB_ICONINFORMATION || icon == MB_ICONHAND ||
                   icon == MB_ICONQUESTION
               ? icon
               : 0;
}

// Button kinds other than these two fall back to OK alone, and MessageBox reports them.
std::vector<std::pair<int, const char16_t*>> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
        case MB_YESNO:
            return {{IDYES, u"Yes"}, {IDNO, u"No"}};
        default:
            return {{IDOK, u"OK"}};
    }
}

void Layout(HWND box, const Request& r) {
    const BoxSizes m;
    const RECT work = [] {
        RECT w;
        SystemParametersInfo(SPI_GETWORKAREA, 0, &w, 0);
        return w;
    }();
    // The box is nearly as wide as the work area but never under minWidth: a 240-wide area at 96
    // dots per inch gives max(120, 240 - 16) = 224.
    const int width = std::max<int>(m.minWidth, (work.right - work.left) - m.screenGap);
    const bool icon = IconOf(r.type) != 0;
    const int textLeft = m.margin + (icon ? m.iconSize + m.margin : 0);
    // A zero bottom lets DT_CALCRECT grow the rectangle down to the wrapped text's height while
    // keeping this width.
    RECT text{0, 0, width - textLeft - m.margin, 0};
    HDC dc = GetDC(box);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(box, WM_GETFONT, 0, 0)));
    DrawText(dc, r.text.c_str(), -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    const int body = std::max<int>(text.bottom, icon ? m.iconSize : 0);
    // The height is caption, margin, text or icon, margin, buttons and margin, capped at the work
    // area's height.
    const int height =
        std::min<int>(work.bottom - work.top,
                      m.captionHeight + m.margin + body + m.margin + m.buttonHeight + m.margin);
    MoveWindow(box, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, width, height, TRUE);
    HWND label = GetDlgItem(box, kMessageBoxTextId);
    const int textTop = m.captionHeight + m.margin;
    MoveWindow(label, textLeft, textTop, width - textLeft - m.margin,
               std::max<int>(text.bottom, height - textTop - m.buttonHeight - 2 * m.margin), TRUE);
    const auto buttons = ButtonsOf(r.type);
    // The buttons sit in a centred row: two at 96 dots per inch take 2 * (56 + 6) - 6 = 118, so in
    // a 224-wide box the first starts at (224 - 118) / 2 = 53.
    const int total = static_cast<int>(buttons.size()) * (m.buttonWidth + m.margin) - m.margin;
    int x = (width - total) / 2;
    for (const auto& [id, caption] : buttons) {
        (void)caption;
        MoveWindow(GetDlgItem(box, id), x, height - m.margin - m.buttonHeight, m.buttonWidth,
                   m.buttonHeight, TRUE);
        x += m.buttonWidth + m.margin;
    }
}

INT_PTR MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto* r = reinterpret_cast<const Request*>(lParam);
            SetWindowLongPtr(box, DWL_USER, lParam);
            Layout(box, *r);
            return TRUE;
        }
        case WM_PAINT: {
            // This is null before WM_INITDIALOG has run, so a paint at that point shows an empty
            // caption and no icon.
            const auto* r = reinterpret_cast<const Request*>(GetWindowLongPtr(box, DWL_USER));
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(box, &ps);
            RECT client;
            GetClientRect(box, &client);
            const BoxSizes m;
            HGDIOBJ old =
                SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(box, WM_GETFONT, 0, 0)));
            // The caption bar is painted in the client area, in the dialog's font.
            PocketLook::Caption(dc, RECT{0, 0, client.right, m.captionHeight},
                                r ? r->caption.c_str() : u"");
            SelectObject(dc, old);
            PocketLook::FrameRect(dc, client, RGB(0, 0, 0));
            if (r && IconOf(r->type)) {
                const int top = m.captionHeight + m.margin;
                PocketLook::MessageIcon(
                    dc, RECT{m.margin, top, m.margin + m.iconSize, top + m.iconSize},
                    IconOf(r->type));
            }
            EndPaint(box, &ps);
            return TRUE;
        }
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const auto* r = reinterpret_cast<const Request*>(GetWindowLongPtr(box, DWL_USER));
            const UINT kind = r ? (r->type & MB_TYPEMASK) : MB_OK;
            // Cancel on an OK-only box ends it with IDOK. On a Yes/No box Cancel is ignored and
            // the box stays open. Ids other than these four end nothing.
            if (id == IDCANCEL && kind == MB_OK) {
                EndDialog(box, IDOK);  // closing a box with only OK means OK
            } else if (id == IDOK || id == IDCANCEL || id == IDYES || id == IDNO) {
                if (kind == MB_YESNO && id == IDCANCEL) {
                    return TRUE;
                }
                EndDialog(box, id);
            }
            return TRUE;
        }
        default:
            // FALSE leaves the message to the dialog manager.
            return FALSE;
    }
}

}  // namespace

void SetApplicationName(LPCWSTR name) {
    std::lock_guard lock(WindowManager::Instance().Mutex());
    // This is written under the window manager's mutex, which MessageBox also takes to read it; a
    // null name stores an empty one.
    WindowManager::Instance().applicationName = name ? name : u"";
}

int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    RegisterControlClasses();
    Request request;
    request.text = text ? text : u"";
    {
        std::lock_guard lock(WindowManager::Instance().Mutex());
        request.caption = caption ? caption : WindowManager::Instance().applicationName;
    }
    request.type = type;
    if ((type & MB_TYPEMASK) != MB_OK && (type & MB_TYPEMASK) != MB_OKCANCEL &&
        (type & MB_TYPEMASK) != MB_YESNO) {
        ReportUnsupported("message box buttons other than OK, OK and Cancel, Yes and No",
                          "shown as OK");
    }
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME;
    t.caption = request.caption;
    t.fontFace = u"MS Shell Dlg";
    t.pointSize = 8;
    DialogItemTemplate label;
    label.className = u"STATIC";
    label.id = kMessageBoxTextId;
    label.text = request.text;
    label.style = WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    t.items.push_back(label);
    bool first = true;
    for (const auto& [id, name] : ButtonsOf(type)) {
        DialogItemTemplate b;
        b.className = u"BUTTON";
        b.id = id;
        b.text = name;
        // The first button, OK or Yes, is the default.
        b.style = WS_VISIBLE | WS_TABSTOP | (first ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        first = false;
        t.items.push_back(b);
    }
    const INT_PTR result = DialogBoxIndirectParam(nullptr, &t, owner, MessageBoxProc,
                                                  reinterpret_cast<LPARAM>(&request));
    // A negative dialog result is answered as 0.
    return result < 0 ? 0 : static_cast<int>(result);
}
