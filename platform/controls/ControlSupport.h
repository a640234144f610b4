// What every control does alike: asks its parent for colours, selects its font, and tells its
// parent of events.
#pragma once

#include "platform/win/WindowApi.h"

namespace Controls {

// Sends the colour message (WM_CTLCOLORSTATIC, ...) to the parent and answers its brush, or
// the default colours' brush when the parent gives none. The parent sets the text and
// background colours on the context.
HBRUSH RequestColours(HWND control, HDC dc, UINT colourMessage);
// WM_COMMAND with the control's id and the code.
void NotifyParent(HWND control, WORD code);

// Selects the window's font (or the default one) for the life of the object.
class FontScope {
  public:
    FontScope(HWND window, HDC dc);
    ~FontScope();
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

// BeginPaint and EndPaint for the life of the object.
class PaintScope {
  public:
    explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &ps_); }
    ~PaintScope() { EndPaint(window_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC Dc() const { return dc_; }

  private:
    HWND window_;
    PAINTSTRUCT ps_;
    HDC dc_;
};

RECT ClientRect(HWND window);
std::u16string WindowText(HWND window);
bool Contains(HWND window, LPARAM pointInClient);

}  // namespace Controls
