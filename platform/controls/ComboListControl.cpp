// The dropped list of a combo box: a topmost popup that holds the pointer while it shows.
// A tap on an entry picks it; a vertical drag scrolls; the bar at the right pages or drags;
// a tap outside closes it without a change.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/controls/ComboBoxState.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlSupport.h"
#include "platform/controls/PocketLook.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/WindowHooks.h"

namespace {

// Movement (pixels) after which a press becomes a drag.
constexpr int kDragThreshold = 4;

// hot is the entry under a press, -1 for none; pressed, dragging and thumbDrag follow one press
// from down to up, and downY and topAtDown record where it began so moves are measured from there.
struct ListState : WindowExtra {
    HWND combo = nullptr;
    int top = 0;  // first visible entry
    int hot = -1;
    bool pressed = false;
    bool dragging = false;
    bool thumbDrag = false;
    int downY = 0;
    int topAtDown = 0;
};

ListState* StateOf(HWND list) {
    return dynamic_cast<ListState*>(GetWindowExtra(list));
}

// Recomputed from the window size and the combo's state on each use, so it follows changes to the
// entries.
struct Geometry {
    RECT items;  // inside the frame, left of the bar
    RECT bar;    // empty when every entry shows
    int itemHeight;
    int visible;
    int count;
};

// itemHeight and visible are kept at least 1 so the divisions below never divide by zero; the bar
// appears only when there are more entries than whole rows.
Geometry Measure(HWND list, const ListState& s) {
    Geometry g{};
    const ComboBoxState* c = ComboStateOf(s.combo);
    const RECT r = Controls::ClientRect(list);
    g.itemHeight = std::max(1, ComboItemHeight(s.combo));
    g.count = c ? static_cast<int>(c->items.size()) : 0;
    const int line = PocketLook::Scaled(nullptr, 1);
    g.items = RECT{r.left + line, r.top + line, r.right - line, r.bottom - line};
    g.visible = std::max(1, (g.items.bottom - g.items.top) / g.itemHeight);
    if (g.count > g.visible) {
        g.bar = RECT{g.items.right - PocketLook::Scaled(nullptr, PocketLook::kScrollBarWidth),
                     g.items.top, g.items.right, g.items.bottom};
        g.items.right = g.bar.left;
    }
    return g;
}

// The thumb's length is proportional to the visible share, at least 8 scaled pixels, and its
// position to top over the last possible top. Example: track 120, 6 visible of 20: length 36, last
// top 14, so top 7 puts it 84 * 7 / 14 = 42 pixels down.
RECT Thumb(const Geometry& g, int top) {
    if (IsRectEmpty(&g.bar) || g.count == 0) {
        return RECT{};
    }
    const int track = g.bar.bottom - g.bar.top;
    const int line = PocketLook::Scaled(nullptr, 1);
    const int length = std::max(8 * line, track * g.visible / g.count);
    const int maxTop = std::max(1, g.count - g.visible);
    const int y = g.bar.top + (track - length) * top / maxTop;
    return RECT{g.bar.left + 2 * line, y, g.bar.right - line, y + length};
}

void ScrollTo(HWND list, ListState& s, const Geometry& g, int top) {
    // Clamps so the last page stays full: top never passes count - visible and is 0 when every
    // entry fits. Repaints only on a change.
    top = std::clamp(top, 0, std::max(0, g.count - g.visible));
    if (top != s.top) {
        s.top = top;
        InvalidateRect(list, nullptr, TRUE);
    }
}

// -1 outside the entry area, which excludes the frame and the bar, and for rows past the last
// entry.
int ItemAt(const Geometry& g, const ListState& s, int x, int y) {
    if (x < g.items.left || x >= g.items.right || y < g.items.top || y >= g.items.bottom) {
        return -1;
    }
    const int i = s.top + (y - g.items.top) / g.itemHeight;
    return i < g.count ? i : -1;
}

void Paint(HWND list, ListState& s) {
    Controls::PaintScope paint(list);
    HDC dc = paint.Dc();
    const ComboBoxState* c = ComboStateOf(s.combo);
    if (!c) {
        return;
    }
    const Geometry g = Measure(list, s);
    const RECT r = Controls::ClientRect(list);
    HBRUSH brush = Controls::RequestColours(s.combo, dc, WM_CTLCOLORLISTBOX);
    FillRect(dc, &r, brush);
    // Taken after the parent's colour request so rows that are not marked can go back to it.
    const COLORREF text = GetTextColor(dc);
    Controls::FontScope font(s.combo, dc);
    SetBkMode(dc, TRANSPARENT);
    // While a press rests on an entry that entry is marked instead of the selection.
    const int marked = s.hot >= 0 ? s.hot : c->selected;
    for (int row = 0; row < g.visible && s.top + row < g.count; ++row) {
        const int i = s.top + row;
        RECT item{g.items.left, g.items.top + row * g.itemHeight, g.items.right,
                  g.items.top + (row + 1) * g.itemHeight};
        PocketLook::ListItem(dc, item, i == marked);
        SetTextColor(dc, i == marked ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
        const int line = PocketLook::Scaled(dc, 1);
        RECT t{item.left + 2 * line, item.top, item.right - line, item.bottom};
        const std::u16string& label = c->items[static_cast<std::size_t>(i)];
        DrawText(dc, label.c_str(), static_cast<int>(label.size()), &t,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (!IsRectEmpty(&g.bar)) {
        PocketLook::ScrollBar(dc, g.bar, Thumb(g, s.top));
    }
    // The frame is drawn last, over the edges of the rows.
    PocketLook::ListFrame(dc, r);
}

// The dropped list's answers to its messages, over its window and its state.
struct ComboList {
    HWND list;
    ListState* s;

    // Keeps the selected entry in view when the list opens.
    LRESULT OnSize() {
        const Geometry g = Measure(list, *s);
        s->top = std::clamp(s->top, 0, std::max(0, g.count - g.visible));
        return 0;
    }
    LRESULT OnPaint() {
        Paint(list, *s);
        return 0;
    }
    LRESULT OnGetTopIndex() const { return s->top; }
    // An out-of-range index answers LB_ERR; a valid one is clamped, so near the end the top may
    // stay lower than asked.
    LRESULT OnSetTopIndex(int index) {
        const Geometry g = Measure(list, *s);
        if (index < 0 || index >= g.count) {
            return LB_ERR;
        }
        ScrollTo(list, *s, g, index);
        return 0;
    }
    // The rectangle of an entry that shows, in the list's client coordinates.
    LRESULT OnGetItemRect(int index, RECT* r) const {
        const Geometry g = Measure(list, *s);
        const int row = index - s->top;
        // Rows scrolled out of view answer LB_ERR as well.
        if (!r || row < 0 || row >= g.visible || index >= g.count) {
            return LB_ERR;
        }
        *r = RECT{g.items.left, g.items.top + row * g.itemHeight, g.items.right,
                  g.items.top + (row + 1) * g.itemHeight};
        return 0;
    }
    // The list holds capture, so a press outside its client area still arrives here and cancels.
    // In the bar, a press above or below the thumb pages by one screen of rows, and one on the
    // thumb starts a thumb drag. Elsewhere the entry under the press is marked.
    LRESULT OnLButtonDown(int x, int y) {
        const Geometry g = Measure(list, *s);
        const RECT r = Controls::ClientRect(list);
        if (!PtInRect(&r, POINT{x, y})) {
            ComboListDone(s->combo, -1);
            return 0;
        }
        s->pressed = true;
        s->dragging = false;
        s->downY = y;
        s->topAtDown = s->top;
        if (PtInRect(&g.bar, POINT{x, y})) {
            const RECT thumb = Thumb(g, s->top);
            if (y < thumb.top) {
                ScrollTo(list, *s, g, s->top - g.visible);
            } else if (y >= thumb.bottom) {
                ScrollTo(list, *s, g, s->top + g.visible);
            } else {
                s->thumbDrag = true;
            }
            return 0;
        }
        s->hot = ItemAt(g, *s, x, y);
        InvalidateRect(list, nullptr, TRUE);
        return 0;
    }
    LRESULT OnMouseMove(int y) {
        if (!s->pressed) {
            return 0;
        }
        const Geometry g = Measure(list, *s);
        // Pixels moved map to entries as count per track height. Example: 20 entries on a
        // 120-pixel track, 30 pixels down scrolls 5 entries.
        if (s->thumbDrag) {
            const int track = std::max(1, g.bar.bottom - g.bar.top);
            ScrollTo(list, *s, g, s->topAtDown + (y - s->downY) * g.count / track);
            return 0;
        }
        // Moving past the threshold turns the press into a drag and drops the mark, so the release
        // will not pick.
        if (!s->dragging && std::abs(y - s->downY) > kDragThreshold) {
            s->dragging = true;
            s->hot = -1;
            InvalidateRect(list, nullptr, TRUE);
        }
        // Whole rows only: with 20-pixel rows, a finger 45 pixels down moves the top back by 2.
        if (s->dragging) {
            // The content follows the finger.
            ScrollTo(list, *s, g, s->topAtDown - (y - s->downY) / g.itemHeight);
        }
        return 0;
    }
    // Only a press that never became a drag picks, and only when released over an entry; otherwise
    // the list stays open and repaints. ComboListDone comes last, so nothing reads s after it.
    LRESULT OnLButtonUp(int x, int y) {
        if (!s->pressed) {
            return 0;
        }
        s->pressed = false;
        const bool picked = !s->dragging && !s->thumbDrag;
        s->thumbDrag = false;
        s->dragging = false;
        const Geometry g = Measure(list, *s);
        const int item = ItemAt(g, *s, x, y);
        s->hot = -1;
        if (picked && item >= 0) {
            ComboListDone(s->combo, item);  // destroys this window
        } else {
            InvalidateRect(list, nullptr, TRUE);
        }
        return 0;
    }
};

// The combo's handle arrives as the creation parameter from OpenList. The top starts at the
// selected entry and OnSize then clamps it.
LRESULT OnCreate(HWND list, const CREATESTRUCTW* cs) {
    auto state = std::make_unique<ListState>();
    state->combo = cs ? reinterpret_cast<HWND>(cs->lpCreateParams) : nullptr;
    if (const ComboBoxState* c = ComboStateOf(state->combo)) {
        state->top = std::max(0, c->selected);
    }
    SetWindowExtra(list, std::move(state));
    return 0;
}

}  // namespace

LRESULT ComboListWndProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        return OnCreate(list, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    }
    ListState* s = StateOf(list);
    if (!s) {
        return DefWindowProc(list, message, wParam, lParam);
    }
    ComboList box{list, s};
    // Read as signed values because, under capture, presses left of or above the list give
    // negative coordinates.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    switch (message) {
        case WM_SIZE:
            return box.OnSize();
        case WM_PAINT:
            return box.OnPaint();
        case LB_GETTOPINDEX:
            return box.OnGetTopIndex();
        case LB_SETTOPINDEX:
            return box.OnSetTopIndex(static_cast<int>(wParam));
        case LB_GETITEMRECT:
            return box.OnGetItemRect(static_cast<int>(wParam), reinterpret_cast<RECT*>(lParam));
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
            return box.OnLButtonDown(x, y);
        case WM_MOUSEMOVE:
            return box.OnMouseMove(y);
        case WM_LBUTTONUP:
            return box.OnLButtonUp(x, y);
        default:
            return DefWindowProc(list, message, wParam, lParam);
    }
}
