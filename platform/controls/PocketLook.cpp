/*
 * Draws each piece of the pocket-PC look with plain GDI. Lines and faces are solid fills of fixed
 * colours. Curves, the tick and the icon use temporary pens and brushes through Tools. Sizes are
 * given at 96 dots per inch and pass through Scaled, so a line is Scaled(dc, 1) pixels thick at
 * any density.
 */
#include "platform/controls/PocketLook.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

namespace PocketLook {
namespace {

constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kLight = RGB(224, 224, 224);
constexpr COLORREF kNavy = RGB(0, 0, 128);

// The brush is made and deleted on each call; FillRect uses it without selecting it into the
// context.
void Fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// Draws with a temporary pen and brush, putting the context's own back afterwards.
class Tools {
  public:
    // With hollow set, the stock null brush is selected and no brush is created, so shapes get
    // only an outline and the destructor has no brush to delete.
    Tools(HDC dc, COLORREF pen, int width, COLORREF brush, bool hollow = false)
        : dc_(dc),
          pen_(CreatePen(PS_SOLID, width, pen)),
          brush_(hollow ? nullptr : CreateSolidBrush(brush)) {
        oldPen_ = SelectObject(dc_, pen_);
        oldBrush_ = SelectObject(dc_, hollow ? GetStockObject(NULL_BRUSH) : brush_);
    }
    ~Tools() {
        // The old objects go back before the pen and brush are deleted, because an object still
        // selected into a context must not be deleted.
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        DeleteObject(pen_);
        if (brush_) {
            DeleteObject(brush_);
        }
    }
    Tools(const Tools&) = delete;
    Tools& operator=(const Tools&) = delete;

  private:
    HDC dc_;
    HPEN pen_;
    HBRUSH brush_;
    HGDIOBJ oldPen_;
    HGDIOBJ oldBrush_;
};

// A frame whose lines are w thick.
void Frame(HDC dc, const RECT& r, int w, COLORREF colour) {
    // Four bands w thick inward from r, overlapping at the corners.
    Fill(dc, RECT{r.left, r.top, r.right, r.top + w}, colour);
    Fill(dc, RECT{r.left, r.bottom - w, r.right, r.bottom}, colour);
    Fill(dc, RECT{r.left, r.top, r.left + w, r.bottom}, colour);
    Fill(dc, RECT{r.right - w, r.top, r.right, r.bottom}, colour);
}

}  // namespace

int Scaled(HDC dc, int pixels) {
    const int dpi =
        dc ? GetDeviceCaps(dc, LOGPIXELSY) : WindowManager::Instance().GetScreen().Dpi();
    // The result is rounded to the nearest pixel: 13 at 120 dots per inch gives (1560 + 48) / 96 =
    // 16. A zero or negative dots per inch leaves the size unchanged.
    return dpi > 0 ? (pixels * dpi + 48) / 96 : pixels;
}

void FrameRect(HDC dc, const RECT& r, COLORREF colour) {
    Frame(dc, r, Scaled(dc, 1), colour);
}

void PushButton(HDC dc, const RECT& r, State state, bool isDefault) {
    const COLORREF face = state == State::Pushed ? kInk : kPaper;
    const COLORREF edge = state == State::Disabled ? kGrey : kInk;
    const int w = Scaled(dc, 1);
    // The face stops w inside r. The edges below stop w short of each end, so the four corner
    // squares keep whatever lay under them.
    Fill(dc, RECT{r.left + w, r.top + w, r.right - w, r.bottom - w}, face);
    // Square corners cut by one line: the rounded frame of the device's buttons.
    Fill(dc, RECT{r.left + w, r.top, r.right - w, r.top + w}, edge);
    Fill(dc, RECT{r.left + w, r.bottom - w, r.right - w, r.bottom}, edge);
    Fill(dc, RECT{r.left, r.top + w, r.left + w, r.bottom - w}, edge);
    Fill(dc, RECT{r.right - w, r.top + w, r.right, r.bottom - w}, edge);
    if (isDefault) {
        // The default button gets a second ring just inside the first, making its outline two
        // lines thick.
        Frame(dc, RECT{r.left + w, r.top + w, r.right - w, r.bottom - w}, w, edge);
    }
}

void CheckMark(HDC dc, const RECT& box, UINT check, bool enabled) {
    const COLORREF edge = enabled ? kInk : kGrey;
    // A check of 2 fills the box light grey, 1 adds a tick, and any other value leaves the box
    // empty.
    Fill(dc, box, check == 2 ? kLight : kPaper);
    FrameRect(dc, box, edge);
    if (check == 1) {
        // A tick: down from the left third to the bottom centre, then up to the right.
        const int w = box.right - box.left;
        const int h = box.bottom - box.top;
        // The stroke is a seventh of the box, at least one line. In a 13-pixel box at (0,0) the
        // tick runs from (3,6) to (5,8) to (10,3).
        Tools t(dc, edge, std::max(Scaled(dc, 1), w / 7), edge);
        MoveToEx(dc, box.left + w / 4, box.top + h / 2, nullptr);
        LineTo(dc, box.left + w * 2 / 5, box.top + h * 3 / 4 - 1);
        LineTo(dc, box.right - w / 4, box.top + h / 4);
    }
}

void RadioMark(HDC dc, const RECT& box, bool checked, bool enabled) {
    const COLORREF edge = enabled ? kInk : kGrey;
    const int line = Scaled(dc, 1);
    {
        Tools t(dc, edge, line, kPaper);
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
    }
    if (checked) {
        // The dot is inset a quarter of the box, at least three scaled pixels, so a 13-pixel mark
        // at 96 dots per inch gets a 7-pixel dot.
        const int inset = std::max(Scaled(dc, 3), (box.right - box.left) / 4);
        Tools t(dc, edge, line, edge);
        Ellipse(dc, box.left + inset, box.top + inset, box.right - inset, box.bottom - inset);
    }
}

void GroupFrame(HDC dc, const RECT& r, int textHeight) {
    // The frame's top runs through the middle of the caption line, so the caption sits across it.
    const int top = r.top + textHeight / 2;
    FrameRect(dc, RECT{r.left, top, r.right, r.bottom}, kGrey);
}

void ComboField(HDC dc, const RECT& r, bool enabled, bool dropped) {
    const COLORREF edge = enabled ? kInk : kGrey;
    const int w = Scaled(dc, 1);
    FrameRect(dc, r, edge);
    // The drop-down button sits inside the frame at the right, with one line separating it from
    // the text part.
    const RECT button{r.right - Scaled(dc, kArrowWidth), r.top + w, r.right - w, r.bottom - w};
    Fill(dc, button, dropped ? kInk : kPaper);
    Fill(dc, RECT{button.left - w, r.top, button.left, r.bottom}, edge);
    // The arrow: a small filled triangle pointing down, four steps of one line each.
    const int cx = (button.left + button.right) / 2;
    const int cy = (button.top + button.bottom) / 2;
    const COLORREF arrow = dropped ? kPaper : edge;
    // The rows are 7, 5, 3 and 1 lines wide, each one line lower, centred half a line right of cx.
    for (int i = 0; i < 4; ++i) {
        Fill(dc, RECT{cx + (i - 3) * w, cy + (i - 2) * w, cx + (4 - i) * w, cy + (i - 1) * w},
             arrow);
    }
}

void ListFrame(HDC dc, const RECT& r) {
    FrameRect(dc, r, kInk);
}

void ListItem(HDC dc, const RECT& r, bool selected) {
    // Unselected items keep whatever the caller painted there.
    if (selected) {
        Fill(dc, r, kNavy);
    }
}

void ScrollBar(HDC dc, const RECT& track, const RECT& thumb) {
    Fill(dc, track, kLight);
    Fill(dc, RECT{track.left, track.top, track.left + Scaled(dc, 1), track.bottom}, kGrey);
    Fill(dc, thumb, kGrey);
}

RECT Tab(HDC dc, const RECT& item, bool selected, bool bottom) {
    // Away from the page: the far edge; towards it: the display area's edge line.
    const int w = Scaled(dc, 1);
    const int raise = Scaled(dc, kTabRaise);
    RECT r = item;
    // An unselected tab loses kTabRaise on its far side and one line on the page side, which keeps
    // it off the edge line. At 96 dots per inch a top tab {0,0,60,20} becomes {0,2,60,19}, with
    // inside {1,3,59,19}.
    if (bottom) {
        r.top += selected ? 0 : w;
        r.bottom -= selected ? 0 : raise;
    } else {
        r.top += selected ? 0 : raise;
        r.bottom -= selected ? 0 : w;
    }
    const COLORREF edge = selected ? kInk : kGrey;
    Fill(dc, r, selected ? kPaper : kLight);
    Fill(dc, RECT{r.left, r.top, r.left + w, r.bottom}, edge);
    Fill(dc, RECT{r.right - w, r.top, r.right, r.bottom}, edge);
    if (bottom) {
        Fill(dc, RECT{r.left, r.bottom - w, r.right, r.bottom}, edge);
        return RECT{r.left + w, r.top, r.right - w, r.bottom - w};
    }
    Fill(dc, RECT{r.left, r.top, r.right, r.top + w}, edge);
    // The page side gets no line, so the inside reaches the band's edge.
    return RECT{r.left + w, r.top + w, r.right - w, r.bottom};
}

void TabBand(HDC dc, const RECT& client, const RECT& band, bool bottom, const RECT* selected) {
    Fill(dc, band, kLight);
    const int w = Scaled(dc, 1);
    // The edge line runs along the side of the band that faces the display area.
    const int line = bottom ? band.top : band.bottom - w;
    if (!selected) {
        Fill(dc, RECT{client.left, line, client.right, line + w}, kInk);
        return;
    }
    // The line leaves a gap from one line inside the selected tab's left edge to one line inside
    // its right edge.
    Fill(dc, RECT{client.left, line, selected->left + w, line + w}, kInk);
    Fill(dc, RECT{selected->right - w, line, client.right, line + w}, kInk);
}

void MessageIcon(HDC dc, const RECT& r, UINT iconType) {
    const int w = r.right - r.left;
    const int line = Scaled(dc, 1);
    // The mark's stroke: three lines wide, its left edge one line left of the centre.
    const int stroke = 3 * line;
    // Moving the centre one line left centres a three-line stroke.
    const int cx = (r.left + r.right) / 2 - line;
    // Only this type draws the triangle; every other value draws the disc.
    if (iconType == 0x30) {  // exclamation: a yellow triangle with a black mark
        POINT tri[3] = {{(r.left + r.right) / 2, r.top},
                        {r.right - line, r.bottom - line},
                        {r.left, r.bottom - line}};
        {
            Tools t(dc, kInk, line, RGB(255, 204, 0));
            Polygon(dc, tri, 3);
        }
        // For a 24-pixel icon at 96 dots per inch, the bar spans 8 to 16 below the top and the dot
        // spans 18 to 21.
        Fill(dc, RECT{cx, r.top + w / 3, cx + stroke, r.bottom - w / 3}, kInk);
        Fill(dc, RECT{cx, r.bottom - w / 4, cx + stroke, r.bottom - w / 4 + stroke}, kInk);
        return;
    }
    // Information and the others: a navy disc with a white "i".
    {
        Tools t(dc, kNavy, line, kNavy);
        Ellipse(dc, r.left, r.top, r.right, r.bottom);
    }
    // For a 24-pixel icon, the dot spans 4 to 7 below the top and the bar spans 9 to 20.
    Fill(dc, RECT{cx, r.top + w / 5, cx + stroke, r.top + w / 5 + stroke}, kPaper);
    Fill(dc, RECT{cx, r.top + w * 2 / 5, cx + stroke, r.bottom - w / 5}, kPaper);
}

void Caption(HDC dc, const RECT& r, LPCWSTR text) {
    Fill(dc, r, kNavy);
    // The old text colour and background mode are saved here and put back after drawing.
    const COLORREF oldText = SetTextColor(dc, kPaper);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const int inset = Scaled(dc, 4);
    RECT t{r.left + inset, r.top, r.right - inset, r.bottom};
    DrawText(dc, text, -1, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldText);
}

}  // namespace PocketLook
