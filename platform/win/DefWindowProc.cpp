#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

namespace {

WindowManager& Manager() {
    return WindowManager::Instance();
}

LRESULT CopyText(HWND window, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    if (!out || size == 0) {
        return 0;
    }
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w) {
        out[0] = u'\0';
        return 0;
    }
    const std::size_t n = std::min<std::size_t>(size - 1, w->text.size());
    std::copy_n(w->text.begin(), n, out);
    out[n] = u'\0';
    return static_cast<LRESULT>(n);
}

// WM_SETTEXT: the window's text, published to the window directory.
LRESULT SetText(HWND window, const WCHAR* text) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w) {
        return FALSE;
    }
    w->text = text ? text : u"";
    Manager().Publish(*w);
    return TRUE;
}

// WM_SETFONT: the window's font, drawn at once when redraw says so.
LRESULT SetFont(HWND window, HFONT font, bool redraw) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (w) {
        w->font = font;
        if (redraw) {
            Manager().Invalidate(*w, nullptr, true);
        }
    }
    return 0;
}

// WM_ERASEBKGND: the class's background brush, if it has one.
LRESULT EraseBackground(HWND window, HDC dc) {
    HBRUSH brush = nullptr;
    {
        std::lock_guard lock(Manager().Mutex());
        Window* w = Manager().Find(window);
        if (w && w->cls) {
            brush = w->cls->background;
        }
    }
    if (!brush) {
        return 0;
    }
    RECT r;
    GetClientRect(window, &r);
    FillRect(dc, &r, brush);
    return 1;
}

// The colour messages: the system's colours for the kind of control.
LRESULT DefaultColours(UINT message, HDC dc) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const int kind = (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) ? COLOR_WINDOW
                                                                                   : COLOR_BTNFACE;
    SetBkColor(dc, GetSysColor(kind));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(kind));
}

}  // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        case WM_SETTEXT:
            return SetText(window, reinterpret_cast<const WCHAR*>(lParam));
        case WM_GETTEXT:
            return CopyText(window, wParam, lParam);
        case WM_GETTEXTLENGTH: {
            std::lock_guard lock(Manager().Mutex());
            Window* w = Manager().Find(window);
            return w ? static_cast<LRESULT>(w->text.size()) : 0;
        }
        case WM_SETFONT:
            return SetFont(window, reinterpret_cast<HFONT>(wParam),
                           LOWORD(static_cast<std::uintptr_t>(lParam)) != 0);
        case WM_GETFONT: {
            std::lock_guard lock(Manager().Mutex());
            Window* w = Manager().Find(window);
            return w ? reinterpret_cast<LRESULT>(w->font) : 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return EraseBackground(window, reinterpret_cast<HDC>(wParam));
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return DefaultColours(message, reinterpret_cast<HDC>(wParam));
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_NCHITTEST:
            return HTCLIENT;
        default:
            return 0;
    }
}
