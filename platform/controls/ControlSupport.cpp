/*
 * Helpers the control procedures share. Colour requests and WM_COMMAND notices go to the control's
 * parent. FontScope and PaintScope tie a font selection or a paint to an object's life. The rest
 * read a window's client rectangle and text, or test a point against that rectangle.
 */
#include "platform/controls/ControlSupport.h"

#include <string>

#include "platform/gdi/Gdi.h"

namespace Controls {

HBRUSH RequestColours(HWND control, HDC dc, UINT colourMessage) {
    HWND parent = GetParent(control);
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(
        parent, colourMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    // A zero answer means the parent chose no brush, so its default procedure supplies the
    // standard one.
    if (!brush) {
        brush = reinterpret_cast<HBRUSH>(DefWindowProc(parent, colourMessage,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(control)));
    }
    return brush;
}

void NotifyParent(HWND control, WORD code) {
    SendMessage(GetParent(control), WM_COMMAND,
                MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                reinterpret_cast<LPARAM>(control));
}

FontScope::FontScope(HWND window, HDC dc) : dc_(dc) {
    auto font = reinterpret_cast<HFONT>(SendMessage(window, WM_GETFONT, 0, 0));
    // The replaced object is kept so the destructor can select it back.
    old_ = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
}

FontScope::~FontScope() {
    if (old_) {
        SelectObject(dc_, old_);
    }
}

RECT ClientRect(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

std::u16string WindowText(HWND window) {
    const int n = GetWindowTextLength(window);
    // One extra unit holds the terminator GetWindowText writes, and the resize drops it: a text of
    // length 5 comes back as 5 characters.
    std::u16string s(static_cast<std::size_t>(n) + 1, u'\0');
    GetWindowText(window, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(n));
    return s;
}

bool Contains(HWND window, LPARAM pointInClient) {
    const RECT r = ClientRect(window);
    return PtInRect(&r, POINT{GET_X_LPARAM(pointInClient), GET_Y_LPARAM(pointInClient)});
}

}  // namespace Controls
