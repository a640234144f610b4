// The combo box: a field showing the selected entry (or an edit field's text) and a list that
// drops on a tap. The height given when placing it includes the dropped list; the box itself
// keeps the height of its field.
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/base/Unsupported.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/ComboBoxState.h"
#include "platform/win/ControlSupport.h"
#include "platform/win/PocketLook.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/WindowHooks.h"
#include "platform/win/WindowManager.h"

namespace {

DWORD Style(HWND w) {
    return static_cast<DWORD>(GetWindowLong(w, GWL_STYLE));
}
bool HasEdit(HWND w) {
    return (Style(w) & 0x3) == CBS_DROPDOWN || (Style(w) & 0x3) == CBS_SIMPLE;
}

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

void CloseList(ComboBoxState& s) {
    if (HWND list = std::exchange(s.list, nullptr)) {
        ReleaseCapture();
        DestroyWindow(list);
    }
}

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
    s.list = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kComboListClass, u"", WS_POPUP,
                            field.left, top, field.right - field.left, height, combo, nullptr,
                            nullptr, reinterpret_cast<LPVOID>(combo));
    if (s.list) {
        ShowWindow(s.list, SW_SHOWNA);
        SetCapture(s.list);
    }
    InvalidateRect(combo, nullptr, TRUE);
}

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

LRESULT CopyOut(const std::u16string& text, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    if (!out || size == 0) {
        return 0;
    }
    const std::size_t n = std::min<std::size_t>(size - 1, text.size());
    std::copy_n(text.begin(), n, out);
    out[n] = u'\0';
    return static_cast<LRESULT>(n);
}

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

ComboBoxState* ComboStateOf(HWND combo) {
    return dynamic_cast<ComboBoxState*>(GetWindowExtra(combo));
}

int ComboItemHeight(HWND combo) {
    ComboBoxState* s = ComboStateOf(combo);
    if (s && s->itemHeight > 0) {
        return s->itemHeight;
    }
    return FontHeight(combo) + PocketLook::Scaled(nullptr, 2);
}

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

LRESULT ComboBoxWndProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        if ((Style(combo) & 0x3) == CBS_SIMPLE) {
            ReportUnsupported("CBS_SIMPLE", "shown as a drop-down with an edit field");
        }
        auto state = std::make_unique<ComboBoxState>();
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        state->droppedHeight = cs ? cs->cy : 0;
        SetWindowExtra(combo, std::move(state));
        return 0;
    }
    ComboBoxState* s = ComboStateOf(combo);
    if (!s) {
        return DefWindowProc(combo, message, wParam, lParam);
    }
    const int count = static_cast<int>(s->items.size());
    auto valid = [&](WPARAM i) { return static_cast<int>(i) >= 0 && static_cast<int>(i) < count; };
    switch (message) {
        case WM_SIZE:
            if (!s->adjusting && HIWORD(static_cast<std::uintptr_t>(lParam)) != s->fieldHeight) {
                s->droppedHeight = HIWORD(static_cast<std::uintptr_t>(lParam));
                FitToField(combo, *s);
            }
            return 0;
        case WM_SETFONT:
            DefWindowProc(combo, message, wParam, lParam);
            FitToField(combo, *s);
            return 0;
        case WM_PAINT:
            Paint(combo, *s);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETTEXT:
            if (!HasEdit(combo)) {
                return CB_ERR;
            }
            s->edit = lParam ? reinterpret_cast<const WCHAR*>(lParam) : u"";
            InvalidateRect(combo, nullptr, TRUE);
            return TRUE;
        case WM_GETTEXT:
            return CopyOut(HasEdit(combo) || s->selected < 0
                               ? s->edit
                               : s->items[static_cast<std::size_t>(s->selected)],
                           wParam, lParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>((HasEdit(combo) || s->selected < 0
                                             ? s->edit
                                             : s->items[static_cast<std::size_t>(s->selected)])
                                            .size());
        case WM_LBUTTONDOWN:
            if (s->list) {
                ComboListDone(combo, -1);
            } else {
                OpenList(combo, *s);
            }
            return 0;
        case WM_ENABLE:
            if (!wParam && s->list) {
                ComboListDone(combo, -1);
            }
            InvalidateRect(combo, nullptr, TRUE);
            return 0;
        case WM_DESTROY:
            CloseList(*s);
            return 0;
        case CB_ADDSTRING:
            return Insert(combo, *s, -1, reinterpret_cast<const WCHAR*>(lParam));
        case CB_INSERTSTRING:
            return Insert(combo, *s, static_cast<int>(wParam),
                          reinterpret_cast<const WCHAR*>(lParam));
        case CB_DELETESTRING: {
            if (!valid(wParam)) {
                return CB_ERR;
            }
            const int i = static_cast<int>(wParam);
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
        case CB_RESETCONTENT:
            s->items.clear();
            s->data.clear();
            s->selected = -1;
            InvalidateRect(combo, nullptr, TRUE);
            return CB_OKAY;
        case CB_GETCOUNT:
            return count;
        case CB_GETCURSEL:
            return s->selected;
        case CB_SETCURSEL:
            if (!valid(wParam)) {
                Select(combo, *s, -1);
                return CB_ERR;
            }
            Select(combo, *s, static_cast<int>(wParam));
            return s->selected;
        case CB_GETLBTEXT:
            if (!valid(wParam)) {
                return CB_ERR;
            }
            return CopyOut(s->items[wParam], s->items[wParam].size() + 1, lParam);
        case CB_GETLBTEXTLEN:
            return valid(wParam) ? static_cast<LRESULT>(s->items[wParam].size()) : CB_ERR;
        case CB_GETITEMDATA:
            return valid(wParam) ? s->data[wParam] : CB_ERR;
        case CB_SETITEMDATA:
            if (!valid(wParam)) {
                return CB_ERR;
            }
            s->data[wParam] = lParam;
            return CB_OKAY;
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
            return Find(*s, static_cast<int>(wParam), reinterpret_cast<const WCHAR*>(lParam),
                        message == CB_FINDSTRINGEXACT);
        case CB_SELECTSTRING: {
            const int i =
                Find(*s, static_cast<int>(wParam), reinterpret_cast<const WCHAR*>(lParam), false);
            if (i >= 0) {
                Select(combo, *s, i);
            }
            return i;
        }
        case CB_SHOWDROPDOWN:
            if (wParam && !s->list) {
                OpenList(combo, *s);
            } else if (!wParam && s->list) {
                ComboListDone(combo, -1);
            }
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return s->list != nullptr;
        case CB_GETDROPPEDCONTROLRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (r) {
                GetWindowRect(combo, r);
                r->bottom = r->top + std::max(s->droppedHeight, s->fieldHeight);
            }
            return CB_OKAY;
        }
        case CB_SETITEMHEIGHT:
            s->itemHeight = static_cast<int>(lParam);
            FitToField(combo, *s);
            return CB_OKAY;
        case CB_GETITEMHEIGHT:
            return ComboItemHeight(combo);
        case CB_LIMITTEXT:
        case CB_SETEDITSEL:
            return TRUE;
        case CB_GETEDITSEL:
            return 0;
        default:
            return DefWindowProc(combo, message, wParam, lParam);
    }
}
