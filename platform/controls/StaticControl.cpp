// The static control: text on the background its parent chooses (left, centred or right,
// wrapped at words unless asked not to).
#include "platform/base/Unsupported.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/WindowHooks.h"

namespace {

UINT TextFormat(DWORD style) {
    UINT format = 0;
    switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            format = DT_CENTER | DT_WORDBREAK;
            break;
        case SS_RIGHT:
            format = DT_RIGHT | DT_WORDBREAK;
            break;
        case SS_LEFTNOWORDWRAP:
            format = DT_LEFT;
            break;
        case SS_LEFT:
            format = DT_LEFT | DT_WORDBREAK;
            break;
        default:
            ReportUnsupported("a static control type other than text", "shown as text");
            format = DT_LEFT | DT_WORDBREAK;
            break;
    }
    if (style & SS_NOPREFIX) {
        format |= DT_NOPREFIX;
    }
    if (style & SS_CENTERIMAGE) {
        format = (format & ~DT_WORDBREAK) | DT_VCENTER | DT_SINGLELINE;
    }
    return format;
}

void Paint(HWND window) {
    Controls::PaintScope paint(window);
    HDC dc = paint.Dc();
    const DWORD style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    HBRUSH brush = Controls::RequestColours(window, dc, WM_CTLCOLORSTATIC);
    RECT r = Controls::ClientRect(window);
    FillRect(dc, &r, brush);
    if (!IsWindowEnabled(window)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    Controls::FontScope font(window, dc);
    const std::u16string text = Controls::WindowText(window);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, TextFormat(style));
}

// The label's answers to its messages, over its window.
struct Static {
    HWND window;

    // A label that does not notify lets taps through to what lies beneath it.
    void OnCreate() {
        SetWindowHitTransparent(window, !(GetWindowLong(window, GWL_STYLE) & SS_NOTIFY));
    }
    LRESULT OnPaint() {
        Paint(window);
        return 0;
    }
    // After the default procedure has taken the text (its answer is result).
    LRESULT OnTextSet(LRESULT result) {
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    LRESULT OnLButtonUp(LPARAM pointInClient) {
        if ((GetWindowLong(window, GWL_STYLE) & SS_NOTIFY) &&
            Controls::Contains(window, pointInClient)) {
            Controls::NotifyParent(window, STN_CLICKED);
        }
        return 0;
    }
};

}  // namespace

LRESULT StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Static label{window};
    switch (message) {
        case WM_CREATE:
            label.OnCreate();
            return DefWindowProc(window, message, wParam, lParam);
        case WM_PAINT:
            return label.OnPaint();
        case WM_ERASEBKGND:
            return 1;  // the paint fills the whole control
        case WM_SETTEXT:
            return label.OnTextSet(DefWindowProc(window, message, wParam, lParam));
        case WM_LBUTTONUP:
            return label.OnLButtonUp(lParam);
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}
