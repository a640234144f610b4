// The combo box: a field showing the selected entry (or an edit field's text) and a list that
// drops on a tap. The height given when placing it includes the dropped list; the box itself
// keeps the height of its field.
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/base/Unsupported.h"
#include "platform/controls/ComboBoxState.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlSupport.h"
#include "platform/controls/PocketLook.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/WindowHooks.h"
#include "platform/win/WindowManager.h"

namespace {

DWORD Style(HWND w) {
    return static_cast<DWORD>(GetWindowLong(w, GWL_STYLE));
}
// The low two bits of the style hold the combo kind; only CBS_DROPDOWN and CBS_SIMPLE keep their
// own edit text, so CBS_DROPDOWNLIST gives false.
bool HasEdit(HWND w) {
    return (Style(w) & 0x3) == CBS_DROPDOWN || (Style(w) & 0x3) == CBS_SIMPLE;
}

// Measures the combo's font on a screen device context; the inner block ends the font scope before
// the context is released, so the scope's cleanup runs while the context is still held.
int FontHeight(HWND combo) {
    HDC dc = GetDC(nullptr);
    int h;
    {
        Controls::FontScope font(combo, dc);
        TEXTMETRICW tm;
        GetTextMetrics(dc, &tm);
        h = tm.tmHeight;
    }
    ReleaseDC(nullptr, dc);
    return h;
}

// Sets the field height to one item row plus four scaled pixels and resizes the window to it. The
// adjusting flag is raised around SetWindowPos because the WM_SIZE it causes reaches OnSize at
// once, which would otherwise take that size as a new placement height.
void FitToField(HWND combo, ComboBoxState& s) {
    s.fieldHeight = ComboItemHeight(combo) + PocketLook::Scaled(nullptr, 4);
    RECT r;
    GetWindowRect(combo, &r);
    if (r.bottom - r.top != s.fieldHeight) {
        s.adjusting = true;
        SetWindowPos(combo, nullptr, 0, 0, r.right - r.left, s.fieldHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        s.adjusting = false;
    }
}

// Index is -1 for no selection or a valid entry; callers check it. With an edit field the edit
// text becomes the entry's text, or empty for -1, so painting and WM_GETTEXT show it. The box and
// any open list are both repainted.
void Select(HWND combo, ComboBoxState& s, int index) {
    s.selected = index;
    if (HasEdit(combo)) {
        s.edit = index >= 0 ? s.items[static_cast<std::size_t>(index)] : u"";
    }
    InvalidateRect(combo, nullptr, TRUE);
    if (s.list) {
        InvalidateRect(s.list, nullptr, TRUE);
    }
}

// The handle is taken out of the state before the window is destroyed, so the state reads as
// closed during destruction and a second call does nothing. Capture is released first because the
// list holds the pointer.
void CloseList(ComboBoxState& s) {
    if (HWND list = std::exchange(s.list, nullptr)) {
        ReleaseCapture();
        DestroyWindow(list);
    }
}

// Tells the parent first, then sizes the popup from the placement height minus the field. A height
// under one row falls back to up to three rows; the result is cut to the entry count and rounded
// down to whole rows. Example: row 20, frame 2, placed 150, field 24 gives 126; with ten entries
// it stays 126 and rounds to 6 rows, 122. The list goes below the field, or above it when it would
// pass the screen bottom and fits above.
void OpenList(HWND combo, ComboBoxState& s) {
    Controls::NotifyParent(combo, CBN_DROPDOWN);
    RECT field;
    GetWindowRect(combo, &field);
    const int itemH = ComboItemHeight(combo);
    const int count = static_cast<int>(s.items.size());
    const int frame = 2 * PocketLook::Scaled(nullptr, 1);  // the list's frame, top and bottom
    int height = s.droppedHeight - s.fieldHeight;
    if (height < itemH + frame) {
        height = itemH * std::min(std::max(count, 1), 3) + frame;
    }
    // No empty rows below the last entry; whole rows only.
    height = std::min(height, itemH * std::max(count, 1) + frame);
    height = ((height - frame) / itemH) * itemH + frame;
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    int top = field.bottom;
    if (top + height > screenH && field.top - height >= 0) {
        top = field.top - height;
    }
    // The combo's handle goes in as the creation parameter; the list's WM_CREATE reads it to reach
    // the shared state.
    s.list = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kComboListClass, u"", WS_POPUP,
                            field.left, top, field.right - field.left, height, combo, nullptr,
                            nullptr, reinterpret_cast<LPVOID>(combo));
    if (s.list) {
        ShowWindow(s.list, SW_SHOWNA);
        // With capture every press, even one outside the popup, goes to the list, which is how a
        // tap elsewhere closes it.
        SetCapture(s.list);
    }
    // Repaints the field so it is drawn in its dropped look.
    InvalidateRect(combo, nullptr, TRUE);
}

// Fills with the brush the parent gives for an edit or a list box, draws the field frame, pressed
// while the list shows, then the text. Without an edit field the selected entry shows, or the edit
// text when nothing is selected. The text rectangle is inset from the frame and stops short of the
// arrow.
void Paint(HWND combo, ComboBoxState& s) {
    Controls::PaintScope paint(combo);
    HDC dc = paint.Dc();
    const RECT r = Controls::ClientRect(combo);
    const bool enabled = IsWindowEnabled(combo) != 0;
    HBRUSH brush =
        Controls::RequestColours(combo, dc, HasEdit(combo) ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX);
    FillRect(dc, &r, brush);
    PocketLook::ComboField(dc, r, enabled, s.list != nullptr);
    if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    Controls::FontScope font(combo, dc);
    const std::u16string& text =
        HasEdit(combo) ? s.edit
                       : (s.selected >= 0 ? s.items[static_cast<std::size_t>(s.selected)] : s.edit);
    const int line = PocketLook::Scaled(dc, 1);
    RECT t{r.left + 3 * line, r.top + line,
           r.right - PocketLook::Scaled(dc, PocketLook::kArrowWidth) - 2 * line, r.bottom - line};
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &t,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Copies at most size - 1 characters and always terminates; returns the count copied, without the
// terminator. A null buffer or zero size copies nothing and returns 0. Example: size 4 and a
// six-character text give three characters plus the terminator.
LRESULT CopyOut(const std::u16string& text, std::size_t size, WCHAR* out) {
    if (!out || size == 0) {
        return 0;
    }
    const std::size_t n = std::min<std::size_t>(size - 1, text.size());
    std::copy_n(text.begin(), n, out);
    out[n] = u'\0';
    return static_cast<LRESULT>(n);
}

// Searches after start and wraps, so the entry at start is checked last; start -1 begins at entry
// 0. Both sides pass through FoldClassName before comparing; exact needs equal strings, otherwise
// the text must be a prefix. Example: five entries and start 3 check 4, 0, 1, 2, 3. No text, no
// match or an empty list gives CB_ERR.
int Find(const ComboBoxState& s, int start, const WCHAR* text, bool exact) {
    if (!text) {
        return static_cast<int>(CB_ERR);
    }
    const std::u16string wanted = FoldClassName(text);
    const int n = static_cast<int>(s.items.size());
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k + n) % n;
        const std::u16string item = FoldClassName(s.items[static_cast<std::size_t>(i)]);
        if (exact ? item == wanted : item.compare(0, wanted.size(), wanted) == 0) {
            return i;
        }
    }
    return static_cast<int>(CB_ERR);
}

// An index out of range appends. With CBS_SORT the given index is ignored and upper_bound on the
// raw strings places the entry after any equal ones. The new entry's data starts at 0, and a
// selection at or after the insertion point moves up one so the same entry stays selected. Returns
// where the entry went.
LRESULT Insert(HWND combo, ComboBoxState& s, int index, const WCHAR* text) {
    const std::u16string item = text ? text : u"";
    const int n = static_cast<int>(s.items.size());
    if (index < 0 || index > n) {
        index = n;
    }
    if (Style(combo) & CBS_SORT) {
        index = static_cast<int>(std::upper_bound(s.items.begin(), s.items.end(), item) -
                                 s.items.begin());
    }
    s.items.insert(s.items.begin() + index, item);
    s.data.insert(s.data.begin() + index, 0);
    if (s.selected >= index) {
        ++s.selected;
    }
    if (s.list) {
        InvalidateRect(s.list, nullptr, TRUE);
    }
    return index;
}

}  // namespace

// The state is the window's extra; null means WM_CREATE has not run or the extra is not a combo
// box state.
ComboBoxState* ComboStateOf(HWND combo) {
    return dynamic_cast<ComboBoxState*>(GetWindowExtra(combo));
}

// A positive CB_SETITEMHEIGHT value wins; otherwise the font height plus two scaled pixels.
int ComboItemHeight(HWND combo) {
    ComboBoxState* s = ComboStateOf(combo);
    if (s && s->itemHeight > 0) {
        return s->itemHeight;
    }
    return FontHeight(combo) + PocketLook::Scaled(nullptr, 2);
}

// The list is closed before any notification, so a parent asking CB_GETDROPPEDSTATE already sees
// it closed. A valid item is selected and sends CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE in that
// order; anything else sends CBN_SELENDCANCEL and CBN_CLOSEUP and leaves the selection alone. The
// list's press handlers call this, so it destroys the window whose message is being handled.
void ComboListDone(HWND combo, int item) {
    ComboBoxState* s = ComboStateOf(combo);
    if (!s) {
        return;
    }
    CloseList(*s);
    InvalidateRect(combo, nullptr, TRUE);
    if (item >= 0 && item < static_cast<int>(s->items.size())) {
        Select(combo, *s, item);
        Controls::NotifyParent(combo, CBN_SELENDOK);
        Controls::NotifyParent(combo, CBN_CLOSEUP);
        Controls::NotifyParent(combo, CBN_SELCHANGE);
    } else {
        Controls::NotifyParent(combo, CBN_SELENDCANCEL);
        Controls::NotifyParent(combo, CBN_CLOSEUP);
    }
}

namespace {

// The combo box's answers to its messages, over its window and its state.
struct ComboBox {
    HWND combo;
    // Built per message after the null check in ComboBoxWndProc, so s is never null inside these
    // handlers.
    ComboBoxState* s;

    bool Valid(int i) const { return i >= 0 && i < static_cast<int>(s->items.size()); }
    // The same choice Paint makes: the edit text when there is an edit field or no selection,
    // otherwise the selected entry.
    const std::u16string& ShownText() const {
        return HasEdit(combo) || s->selected < 0 ? s->edit
                                                 : s->items[static_cast<std::size_t>(s->selected)];
    }

    // Any height other than the field height is taken as a new placement height, kept for the
    // dropped list, and the window goes back to the field height; the adjusting flag skips the
    // WM_SIZE that FitToField itself causes.
    LRESULT OnSize(int height) {
        if (!s->adjusting && height != s->fieldHeight) {
            s->droppedHeight = height;
            FitToField(combo, *s);
        }
        return 0;
    }
    // After the default procedure has taken the font.
    LRESULT OnFontSet() {
        FitToField(combo, *s);
        return 0;
    }
    LRESULT OnPaint() {
        Paint(combo, *s);
        return 0;
    }
    // Only a box with an edit field takes text; a drop-down list answers CB_ERR and keeps its
    // display. Null text sets an empty string.
    LRESULT OnSetText(const WCHAR* text) {
        if (!HasEdit(combo)) {
            return CB_ERR;
        }
        s->edit = text ? text : u"";
        InvalidateRect(combo, nullptr, TRUE);
        return TRUE;
    }
    LRESULT OnGetText(std::size_t size, WCHAR* buffer) {
        return CopyOut(ShownText(), size, buffer);
    }
    LRESULT OnGetTextLength() { return static_cast<LRESULT>(ShownText().size()); }
    // A tap toggles: an open list closes as a cancel, otherwise the list drops.
    LRESULT OnLButtonDown() {
        if (s->list) {
            ComboListDone(combo, -1);
        } else {
            OpenList(combo, *s);
        }
        return 0;
    }
    LRESULT OnEnable(bool enabled) {
        // Disabling cancels an open list before the repaint.
        if (!enabled && s->list) {
            ComboListDone(combo, -1);
        }
        InvalidateRect(combo, nullptr, TRUE);
        return 0;
    }
    // Closes the popup and releases capture so neither outlives the box.
    LRESULT OnDestroy() {
        CloseList(*s);
        return 0;
    }

    LRESULT OnInsertString(int index, const WCHAR* text) { return Insert(combo, *s, index, text); }
    // Returns the count left. Deleting the selected entry clears the selection; deleting one
    // before it shifts the selection down so it stays on the same entry.
    LRESULT OnDeleteString(int i) {
        if (!Valid(i)) {
            return CB_ERR;
        }
        s->items.erase(s->items.begin() + i);
        s->data.erase(s->data.begin() + i);
        if (s->selected == i) {
            s->selected = -1;
        } else if (s->selected > i) {
            --s->selected;
        }
        InvalidateRect(combo, nullptr, TRUE);
        return static_cast<LRESULT>(s->items.size());
    }
    LRESULT OnResetContent() {
        s->items.clear();
        s->data.clear();
        s->selected = -1;
        InvalidateRect(combo, nullptr, TRUE);
        return CB_OKAY;
    }
    LRESULT OnGetCount() const { return static_cast<LRESULT>(s->items.size()); }
    LRESULT OnGetCurSel() const { return s->selected; }
    // An invalid index, -1 included, clears the selection and answers CB_ERR, which is how a
    // caller deselects.
    LRESULT OnSetCurSel(int index) {
        if (!Valid(index)) {
            Select(combo, *s, -1);
            return CB_ERR;
        }
        Select(combo, *s, index);
        return s->selected;
    }
    const std::u16string& Item(int index) const {
        return s->items[static_cast<std::size_t>(index)];
    }
    LRESULT OnGetLbText(int index, WCHAR* buffer) const {
        if (!Valid(index)) {
            return CB_ERR;
        }
        // CB_GETLBTEXT carries no buffer size, so the entry length plus one is assumed; the caller
        // needs the room CB_GETLBTEXTLEN reports.
        return CopyOut(Item(index), Item(index).size() + 1, buffer);
    }
    LRESULT OnGetLbTextLen(int index) const {
        return Valid(index) ? static_cast<LRESULT>(Item(index).size()) : CB_ERR;
    }
    LRESULT OnGetItemData(int index) const {
        return Valid(index) ? s->data[static_cast<std::size_t>(index)] : CB_ERR;
    }
    LRESULT OnSetItemData(int index, LPARAM data) {
        if (!Valid(index)) {
            return CB_ERR;
        }
        s->data[static_cast<std::size_t>(index)] = data;
        return CB_OKAY;
    }
    LRESULT OnFindString(int start, const WCHAR* text, bool exact) const {
        return Find(*s, start, text, exact);
    }
    // Prefix search from start as in Find; a miss leaves the selection unchanged and returns
    // CB_ERR.
    LRESULT OnSelectString(int start, const WCHAR* text) {
        const int i = Find(*s, start, text, false);
        if (i >= 0) {
            Select(combo, *s, i);
        }
        return i;
    }
    // Asking for the state it already has does nothing; hiding counts as a cancel.
    LRESULT OnShowDropDown(bool show) {
        if (show && !s->list) {
            OpenList(combo, *s);
        } else if (!show && s->list) {
            ComboListDone(combo, -1);
        }
        return TRUE;
    }
    LRESULT OnGetDroppedState() const { return s->list != nullptr; }
    // Screen rectangle from the field's top down to the placement height, never shorter than the
    // field.
    LRESULT OnGetDroppedControlRect(RECT* r) const {
        if (r) {
            GetWindowRect(combo, r);
            r->bottom = r->top + std::max(s->droppedHeight, s->fieldHeight);
        }
        return CB_OKAY;
    }
    // The height comes from lParam and wParam is ignored; 0 or less returns to the font height,
    // and the field is refitted either way.
    LRESULT OnSetItemHeight(int height) {
        s->itemHeight = height;
        FitToField(combo, *s);
        return CB_OKAY;
    }
    LRESULT OnGetItemHeight() const { return ComboItemHeight(combo); }
};

// Records the creation height as the placement height; the first WM_SIZE then fits the window to
// its field. CBS_SIMPLE is reported and then behaves like CBS_DROPDOWN, since HasEdit treats both
// alike.
LRESULT OnCreate(HWND combo, const CREATESTRUCTW* cs) {
    if ((Style(combo) & 0x3) == CBS_SIMPLE) {
        ReportUnsupported("CBS_SIMPLE", "shown as a drop-down with an edit field");
    }
    auto state = std::make_unique<ComboBoxState>();
    state->droppedHeight = cs ? cs->cy : 0;
    SetWindowExtra(combo, std::move(state));
    return 0;
}

const WCHAR* TextOf(LPARAM lParam) {
    return reinterpret_cast<const WCHAR*>(lParam);
}

// The CB_ messages.
LRESULT DecodeListMessage(ComboBox& box, UINT message, WPARAM wParam, LPARAM lParam) {
    // wParam is the entry index for the indexed messages and the start index for the find
    // messages.
    const int index = static_cast<int>(wParam);
    switch (message) {
        case CB_ADDSTRING:
            return box.OnInsertString(-1, TextOf(lParam));
        case CB_INSERTSTRING:
            return box.OnInsertString(index, TextOf(lParam));
        case CB_DELETESTRING:
            return box.OnDeleteString(index);
        case CB_RESETCONTENT:
            return box.OnResetContent();
        case CB_GETCOUNT:
            return box.OnGetCount();
        case CB_GETCURSEL:
            return box.OnGetCurSel();
        case CB_SETCURSEL:
            return box.OnSetCurSel(index);
        case CB_GETLBTEXT:
            return box.OnGetLbText(index, reinterpret_cast<WCHAR*>(lParam));
        case CB_GETLBTEXTLEN:
            return box.OnGetLbTextLen(index);
        case CB_GETITEMDATA:
            return box.OnGetItemData(index);
        case CB_SETITEMDATA:
            return box.OnSetItemData(index, lParam);
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            return box.OnFindString(index, TextOf(lParam), message == CB_FINDSTRINGEXACT);
        case CB_SELECTSTRING:
            return box.OnSelectString(index, TextOf(lParam));
        case CB_SHOWDROPDOWN:
            return box.OnShowDropDown(wParam != 0);
        case CB_GETDROPPEDSTATE:
            return box.OnGetDroppedState();
        case CB_GETDROPPEDCONTROLRECT:
            return box.OnGetDroppedControlRect(reinterpret_cast<RECT*>(lParam));
        case CB_SETITEMHEIGHT:
            return box.OnSetItemHeight(static_cast<int>(lParam));
        case CB_GETITEMHEIGHT:
            return box.OnGetItemHeight();
        // Accepted without effect, as there is no separate edit control: text limits and edit
        // selections answer success, and the edit selection reads as 0.
        case CB_LIMITTEXT:
        case CB_SETEDITSEL:
            return TRUE;
        case CB_GETEDITSEL:
            return 0;
        default:
            return DefWindowProc(box.combo, message, wParam, lParam);
    }
}

}  // namespace

// WM_CREATE makes the state; a message before it, or for a window without it, goes to the default
// procedure.
LRESULT ComboBoxWndProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        return OnCreate(combo, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    }
    ComboBoxState* s = ComboStateOf(combo);
    if (!s) {
        return DefWindowProc(combo, message, wParam, lParam);
    }
    ComboBox box{combo, s};
    switch (message) {
        case WM_SIZE:
            // HIWORD of lParam is the new client height.
            return box.OnSize(HIWORD(static_cast<std::uintptr_t>(lParam)));
        case WM_SETFONT:
            DefWindowProc(combo, message, wParam, lParam);
            return box.OnFontSet();
        case WM_PAINT:
            return box.OnPaint();
        // Nothing is erased here: Paint fills the whole client area itself.
        case WM_ERASEBKGND:
            return 1;
        case WM_SETTEXT:
            return box.OnSetText(TextOf(lParam));
        case WM_GETTEXT:
            return box.OnGetText(wParam, reinterpret_cast<WCHAR*>(lParam));
        case WM_GETTEXTLENGTH:
            return box.OnGetTextLength();
        case WM_LBUTTONDOWN:
            return box.OnLButtonDown();
        case WM_ENABLE:
            return box.OnEnable(wParam != 0);
        case WM_DESTROY:
            return box.OnDestroy();
        default:
            return DecodeListMessage(box, message, wParam, lParam);
    }
}
