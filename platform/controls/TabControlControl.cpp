// The tab control: a band of tabs at the top (or the bottom with TCS_BOTTOM) above its
// display area. A tap on a tab selects it and tells the parent through WM_NOTIFY; selecting
// by message tells no one. Owner-drawn tabs are drawn by the parent through WM_DRAWITEM.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Unsupported.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlSupport.h"
#include "platform/controls/PocketLook.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/TabControl.h"
#include "platform/win/WindowHooks.h"

namespace {

// Holds one tab's text, the application's value for it (returned through TCM_GETITEM and passed as
// itemData when tabs are owner-drawn), and its image index, which is -1 until set. Paint here does
// not use the image.
struct TabItem {
    std::u16string text;
    LPARAM param = 0;
    int image = -1;
};

// Attached as the window's extra data at WM_CREATE; every other message finds it through StateOf.
struct TabState : WindowExtra {
    std::vector<TabItem> items;
    // An index into items, or -1 when no tab is selected.
    int selected = -1;
    SIZE fixed{};  // TCM_SETITEMSIZE; zero: from the text
    // Set by the first overflow report, so the report is made once per control.
    bool reportedOverflow = false;
};

TabState* StateOf(HWND tabs) {
    // Null when the window has no extra data or the data is of another type.
    return dynamic_cast<TabState*>(GetWindowExtra(tabs));
}
DWORD Style(HWND w) {
    return static_cast<DWORD>(GetWindowLong(w, GWL_STYLE));
}

int BandHeight(HWND tabs, const TabState& s) {
    // A positive height from TCM_SETITEMSIZE wins; otherwise the height is the font's height plus
    // 8 scaled pixels.
    if (s.fixed.cy > 0) {
        return s.fixed.cy;
    }
    // A screen context is enough for measuring; FontScope selects the control's font into it while
    // the metrics are read.
    HDC dc = GetDC(nullptr);
    TEXTMETRICW tm;
    {
        Controls::FontScope font(tabs, dc);
        GetTextMetrics(dc, &tm);
    }
    ReleaseDC(nullptr, dc);
    return tm.tmHeight + PocketLook::Scaled(nullptr, 8);
}

RECT Band(HWND tabs, const TabState& s) {
    const RECT r = Controls::ClientRect(tabs);
    // The band is never taller than the client area.
    const int h = std::min<int>(BandHeight(tabs, s), r.bottom - r.top);
    return (Style(tabs) & TCS_BOTTOM) ? RECT{r.left, r.bottom - h, r.right, r.bottom}
                                      : RECT{r.left, r.top, r.right, r.top + h};
}

std::vector<RECT> ItemRects(HWND tabs, TabState& s) {
    std::vector<RECT> rects;
    const RECT band = Band(tabs, s);
    HDC dc = GetDC(nullptr);
    {
        Controls::FontScope font(tabs, dc);
        int widest = 0;
        std::vector<int> widths;
        for (const TabItem& item : s.items) {
            SIZE e{};
            GetTextExtentPoint32(dc, item.text.c_str(), static_cast<int>(item.text.size()), &e);
            // A tab is its text width plus padding on each side: 40 pixels of text at 96 dots per
            // inch make a 52-wide tab.
            widths.push_back(e.cx + 2 * PocketLook::Scaled(dc, PocketLook::kTabPadding));
            widest = std::max(widest, widths.back());
        }
        int x = band.left;
        for (int w : widths) {
            // A fixed width from TCM_SETITEMSIZE comes first, then the widest tab under
            // TCS_FIXEDWIDTH, otherwise each tab's own width.
            if (s.fixed.cx > 0) {
                w = s.fixed.cx;
            } else if (Style(tabs) & TCS_FIXEDWIDTH) {
                w = widest;
            }
            // Tabs form one row from the band's left edge. Tabs past its right edge keep their
            // rectangles and are not moved or wrapped.
            rects.push_back(RECT{x, band.top, x + w, band.bottom});
            x += w;
        }
        if (x > band.right && !s.reportedOverflow) {
            s.reportedOverflow = true;
            ReportUnsupported("tabs wider than their control", "cut off");
        }
    }
    ReleaseDC(nullptr, dc);
    return rects;
}

void Notify(HWND tabs, UINT code, LRESULT* result = nullptr) {
    NMHDR hdr;
    hdr.hwndFrom = tabs;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(tabs));
    hdr.code = code;
    const LRESULT r =
        SendMessage(GetParent(tabs), WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
    // The parent's answer is stored only when the caller asks for it.
    if (result) {
        *result = r;
    }
}

void Paint(HWND tabs, TabState& s) {
    Controls::PaintScope paint(tabs);
    HDC dc = paint.Dc();
    const RECT client = Controls::ClientRect(tabs);
    const bool bottom = (Style(tabs) & TCS_BOTTOM) != 0;
    // The background comes from the parent, as a dialog's does; the band and then each tab are
    // drawn over it.
    HBRUSH brush = Controls::RequestColours(tabs, dc, WM_CTLCOLORDLG);
    FillRect(dc, &client, brush);
    const RECT band = Band(tabs, s);
    const std::vector<RECT> rects = ItemRects(tabs, s);
    const bool anySelected = s.selected >= 0 && s.selected < static_cast<int>(rects.size());
    PocketLook::TabBand(dc, client, band, bottom, anySelected ? &rects[s.selected] : nullptr);
    Controls::FontScope font(tabs, dc);
    const bool ownerDraw = (Style(tabs) & TCS_OWNERDRAWFIXED) != 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const bool selected = static_cast<int>(i) == s.selected;
        RECT inner = PocketLook::Tab(dc, rects[i], selected, bottom);
        // Owner-drawn tabs still get their frame from Tab. Their inside goes to the parent, with
        // the tab's param as itemData.
        if (ownerDraw) {
            DRAWITEMSTRUCT dis;
            dis.CtlType = ODT_TAB;
            dis.CtlID = static_cast<UINT>(GetDlgCtrlID(tabs));
            dis.itemID = static_cast<UINT>(i);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = selected ? ODS_SELECTED : 0;
            dis.hwndItem = tabs;
            dis.hDC = dc;
            dis.rcItem = inner;
            dis.itemData = static_cast<ULONG_PTR>(s.items[i].param);
            SendMessage(GetParent(tabs), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            continue;
        }
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(IsWindowEnabled(tabs) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        const std::u16string& text = s.items[i].text;
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &inner,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CopyItemOut(const TabItem& item, TCITEMW* out) {
    // At most cchTextMax - 1 characters are copied, and the text is always terminated: with
    // cchTextMax 5, "Settings" comes out as "Sett".
    if (out->mask & TCIF_TEXT && out->pszText && out->cchTextMax > 0) {
        const std::size_t n =
            std::min<std::size_t>(static_cast<std::size_t>(out->cchTextMax) - 1, item.text.size());
        std::copy_n(item.text.begin(), n, out->pszText);
        out->pszText[n] = u'\0';
    }
    if (out->mask & TCIF_PARAM) {
        out->lParam = item.param;
    }
    if (out->mask & TCIF_IMAGE) {
        out->iImage = item.image;
    }
}

void CopyItemIn(const TCITEMW& in, TabItem* item) {
    if (in.mask & TCIF_TEXT) {
        // A null text stores an empty one.
        item->text = in.pszText ? in.pszText : u"";
    }
    if (in.mask & TCIF_PARAM) {
        item->param = in.lParam;
    }
    if (in.mask & TCIF_IMAGE) {
        item->image = in.iImage;
    }
}

// The tab control's answers to its messages, over its window and its state.
struct TabControl {
    HWND tabs;
    TabState* s;

    // Each message that takes an index checks it here before touching items.
    bool Valid(int i) const { return i >= 0 && i < static_cast<int>(s->items.size()); }
    TabItem& Item(int i) { return s->items[static_cast<std::size_t>(i)]; }

    LRESULT OnPaint() {
        Paint(tabs, *s);
        return 0;
    }
    // A tap on an unselected tab asks the parent first, and a nonzero answer to TCN_SELCHANGING
    // keeps the current tab. A tap on the selected tab or outside every tab does nothing.
    LRESULT OnLButtonDown(POINT pt) {
        const std::vector<RECT> rects = ItemRects(tabs, *s);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (!PtInRect(&rects[i], pt) || static_cast<int>(i) == s->selected) {
                continue;
            }
            LRESULT refuse = 0;
            Notify(tabs, TCN_SELCHANGING, &refuse);
            if (refuse) {
                return 0;
            }
            // The parent ran code while handling the notice, so the state is looked up again, and
            // the handler stops if it is gone.
            if ((s = StateOf(tabs)) == nullptr) {
                return 0;
            }
            s->selected = static_cast<int>(i);
            InvalidateRect(tabs, nullptr, TRUE);
            // TCN_SELCHANGE is sent after the selection changes, so the parent reads the new
            // index.
            Notify(tabs, TCN_SELCHANGE);
            return 0;
        }
        return 0;
    }
    LRESULT OnInsertItem(int index, const TCITEMW* in) {
        if (!in) {
            return -1;
        }
        TabItem item;
        CopyItemIn(*in, &item);
        // An out-of-range index is clamped: a negative one inserts at the front and a large one
        // appends. The answer is the position actually used.
        const int at = std::clamp(index, 0, static_cast<int>(s->items.size()));
        s->items.insert(s->items.begin() + at, item);
        // The first tab inserted becomes selected. An insertion at or before the selection moves
        // it along, so selection 2 with an insertion at 1 becomes 3.
        if (s->selected < 0) {
            s->selected = 0;
        } else if (at <= s->selected) {
            ++s->selected;
        }
        InvalidateRect(tabs, nullptr, TRUE);
        return at;
    }
    LRESULT OnSetItem(int index, const TCITEMW* in) {
        if (!Valid(index) || !in) {
            return FALSE;
        }
        CopyItemIn(*in, &Item(index));
        InvalidateRect(tabs, nullptr, TRUE);
        return TRUE;
    }
    LRESULT OnGetItem(int index, TCITEMW* out) {
        if (!Valid(index) || !out) {
            return FALSE;
        }
        CopyItemOut(Item(index), out);
        return TRUE;
    }
    LRESULT OnDeleteItem(int index) {
        if (!Valid(index)) {
            return FALSE;
        }
        s->items.erase(s->items.begin() + index);
        // Deleting the selected tab leaves none selected; deleting a tab before it shifts the
        // selection down by one.
        if (s->selected == index) {
            s->selected = -1;
        } else if (s->selected > index) {
            --s->selected;
        }
        InvalidateRect(tabs, nullptr, TRUE);
        return TRUE;
    }
    LRESULT OnDeleteAllItems() {
        s->items.clear();
        s->selected = -1;
        InvalidateRect(tabs, nullptr, TRUE);
        return TRUE;
    }
    LRESULT OnGetItemCount() const { return static_cast<LRESULT>(s->items.size()); }
    LRESULT OnGetCurSel() const { return s->selected; }
    // An invalid index answers -1 and changes nothing. Otherwise the previous selection is
    // answered, and the parent gets no notice.
    LRESULT OnSetCurSel(int index) {
        if (!Valid(index)) {
            return -1;
        }
        const int previous = std::exchange(s->selected, index);
        if (previous != s->selected) {
            InvalidateRect(tabs, nullptr, TRUE);
        }
        return previous;
    }
    LRESULT OnGetItemRect(int index, RECT* r) const {
        // The rectangles come from the current layout, so they follow the font, the item size and
        // the item list.
        const std::vector<RECT> rects = ItemRects(tabs, *s);
        if (!Valid(index) || !r) {
            return FALSE;
        }
        *r = rects[static_cast<std::size_t>(index)];
        return TRUE;
    }
    // Answers the first tab that contains the point and sets TCHT_ONITEM, or answers -1 with
    // TCHT_NOWHERE.
    LRESULT OnHitTest(TCHITTESTINFO* info) const {
        if (!info) {
            return -1;
        }
        const std::vector<RECT> rects = ItemRects(tabs, *s);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (PtInRect(&rects[i], info->pt)) {
                info->flags = TCHT_ONITEM;
                return static_cast<LRESULT>(i);
            }
        }
        info->flags = TCHT_NOWHERE;
        return -1;
    }
    // larger: from the display area to the window's rectangle, else back.
    LRESULT OnAdjustRect(bool larger, RECT* r) const {
        if (!r) {
            return 0;
        }
        const int h = BandHeight(tabs, *s);
        const bool bottom = (Style(tabs) & TCS_BOTTOM) != 0;
        const int sign = larger ? 1 : -1;
        // Only the band's height changes, on the band's side: with a 20-high band at the top,
        // larger moves the top up by 20 and smaller moves it down by 20.
        if (bottom) {
            r->bottom += sign * h;
        } else {
            r->top -= sign * h;
        }
        return 0;
    }
    LRESULT OnSetItemSize(SIZE size) {
        const SIZE old = s->fixed;
        // A zero or negative part falls back to measuring, in BandHeight and ItemRects.
        s->fixed = size;
        InvalidateRect(tabs, nullptr, TRUE);
        // The old size comes back as two 16-bit words.
        return MAKELPARAM(static_cast<WORD>(old.cx), static_cast<WORD>(old.cy));
    }
};

LRESULT OnCreate(HWND tabs) {
    // These styles are reported and ignored, and the tabs still form one row.
    if (Style(tabs) & (TCS_MULTILINE | TCS_BUTTONS)) {
        ReportUnsupported("TCS_MULTILINE and TCS_BUTTONS", "one row of tabs");
    }
    SetWindowExtra(tabs, std::make_unique<TabState>());
    return 0;
}

}  // namespace

LRESULT TabControlWndProc(HWND tabs, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_CREATE makes the state. Messages that arrive before it, or after the state is gone, go to
    // the default procedure.
    if (message == WM_CREATE) {
        return OnCreate(tabs);
    }
    TabState* s = StateOf(tabs);
    if (!s) {
        return DefWindowProc(tabs, message, wParam, lParam);
    }
    TabControl control{tabs, s};
    // The item messages take their index in wParam.
    const int index = static_cast<int>(wParam);
    switch (message) {
        case WM_PAINT:
            return control.OnPaint();
        case WM_ERASEBKGND:
            return 1;
        case WM_LBUTTONDOWN:
            return control.OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        case TCM_INSERTITEM:
            return control.OnInsertItem(index, reinterpret_cast<const TCITEMW*>(lParam));
        case TCM_SETITEM:
            return control.OnSetItem(index, reinterpret_cast<const TCITEMW*>(lParam));
        case TCM_GETITEM:
            return control.OnGetItem(index, reinterpret_cast<TCITEMW*>(lParam));
        case TCM_DELETEITEM:
            return control.OnDeleteItem(index);
        case TCM_DELETEALLITEMS:
            return control.OnDeleteAllItems();
        case TCM_GETITEMCOUNT:
            return control.OnGetItemCount();
        case TCM_GETCURSEL:
        // The focused tab and the selected tab are always the same here.
        case TCM_GETCURFOCUS:
            return control.OnGetCurSel();
        case TCM_SETCURSEL:
        case TCM_SETCURFOCUS:
            return control.OnSetCurSel(index);
        case TCM_GETITEMRECT:
            return control.OnGetItemRect(index, reinterpret_cast<RECT*>(lParam));
        case TCM_HITTEST:
            return control.OnHitTest(reinterpret_cast<TCHITTESTINFO*>(lParam));
        case TCM_ADJUSTRECT:
            return control.OnAdjustRect(wParam != 0, reinterpret_cast<RECT*>(lParam));
        case TCM_SETITEMSIZE:
            return control.OnSetItemSize(SIZE{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        case TCM_GETROWCOUNT:
            // There is always one row of tabs.
            return 1;
        default:
            return DefWindowProc(tabs, message, wParam, lParam);
    }
}
