// The button control: push buttons, check boxes, radio buttons (the automatic ones keep their
// group exclusive) and group boxes.
#include <algorithm>
#include <memory>

#include "platform/base/Unsupported.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/ControlSupport.h"
#include "platform/controls/PocketLook.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/Window.h"
#include "platform/win/WindowHooks.h"

namespace {

struct ButtonState : WindowExtra {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool tracking = false;
};

ButtonState* StateOf(HWND window) {
    return dynamic_cast<ButtonState*>(GetWindowExtra(window));
}

DWORD Style(HWND window) {
    return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
}
DWORD Kind(HWND window) {
    return Style(window) & BS_TYPEMASK;
}

bool IsRadio(DWORD kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}
bool IsCheck(DWORD kind) {
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE;
}

void SetCheck(HWND window, UINT check) {
    ButtonState* s = StateOf(window);
    if (s && s->check != check) {
        s->check = check;
        InvalidateRect(window, nullptr, TRUE);
    }
}

// Clears the other automatic radio buttons of the button's group: the siblings, in template
// order, from the nearest item with WS_GROUP at or before it to the next such item.
void ClearGroup(HWND window) {
    const std::vector<HWND> siblings = GetChildrenInCreationOrder(GetParent(window));
    auto self = std::find(siblings.begin(), siblings.end(), window);
    if (self == siblings.end()) {
        return;
    }
    auto first = self;
    while (first != siblings.begin() && !(GetWindowLong(*first, GWL_STYLE) & WS_GROUP)) {
        --first;
    }
    for (auto it = first; it != siblings.end(); ++it) {
        if (it != first && (GetWindowLong(*it, GWL_STYLE) & WS_GROUP)) {
            break;
        }
        if (*it != window && Kind(*it) == BS_AUTORADIOBUTTON) {
            SendMessage(*it, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

void Click(HWND window) {
    ButtonState* s = StateOf(window);
    if (!s) {
        return;
    }
    switch (Kind(window)) {
        case BS_AUTOCHECKBOX:
            SetCheck(window, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
            break;
        case BS_AUTO3STATE:
            SetCheck(window, (s->check + 1) % 3);
            break;
        case BS_AUTORADIOBUTTON:
            SetCheck(window, BST_CHECKED);
            ClearGroup(window);
            break;
        default:
            break;
    }
    Controls::NotifyParent(window, BN_CLICKED);
}

UINT TextFormat(DWORD style, bool pushButton) {
    UINT format = DT_VCENTER | DT_SINGLELINE;
    if (style & BS_MULTILINE) {
        format = DT_WORDBREAK;
    }
    switch (style & BS_CENTER) {
        case BS_LEFT:
            return format | DT_LEFT;
        case BS_RIGHT:
            return format | DT_RIGHT;
        case BS_CENTER:
            return format | DT_CENTER;
        default:
            return format | (pushButton ? DT_CENTER : DT_LEFT);
    }
}

// Draws text in the box, centred vertically also when it wraps.
void DrawLabel(HDC dc, std::u16string_view text, RECT box, UINT format) {
    if (format & DT_WORDBREAK) {
        RECT calc = box;
        const int h =
            DrawText(dc, text.data(), static_cast<int>(text.size()), &calc, format | DT_CALCRECT);
        box.top += std::max(0, (box.bottom - box.top - h) / 2);
    }
    DrawText(dc, text.data(), static_cast<int>(text.size()), &box, format);
}

void Paint(HWND window) {
    ButtonState* s = StateOf(window);
    Controls::PaintScope paint(window);
    HDC dc = paint.Dc();
    if (!s) {
        return;
    }
    const DWORD style = Style(window);
    const DWORD kind = style & BS_TYPEMASK;
    const bool enabled = IsWindowEnabled(window) != 0;
    const RECT r = Controls::ClientRect(window);
    const std::u16string text = Controls::WindowText(window);
    Controls::FontScope font(window, dc);

    if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE)) {
        HBRUSH brush = Controls::RequestColours(window, dc, WM_CTLCOLORBTN);
        FillRect(dc, &r, brush);
        const bool down = s->pushed || ((style & BS_PUSHLIKE) && s->check == BST_CHECKED);
        PocketLook::PushButton(dc, r,
                               !enabled ? PocketLook::State::Disabled
                               : down   ? PocketLook::State::Pushed
                                        : PocketLook::State::Normal,
                               kind == BS_DEFPUSHBUTTON);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, !enabled ? GetSysColor(COLOR_GRAYTEXT)
                         : down   ? RGB(255, 255, 255)
                                  : GetSysColor(COLOR_BTNTEXT));
        const int dx = PocketLook::Scaled(dc, 3);
        const int dy = PocketLook::Scaled(dc, 2);
        RECT box{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
        DrawLabel(dc, text, box, TextFormat(style, true));
        return;
    }
    HBRUSH brush = Controls::RequestColours(window, dc, WM_CTLCOLORSTATIC);
    if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    if (kind == BS_GROUPBOX) {
        TEXTMETRICW tm;
        GetTextMetrics(dc, &tm);
        PocketLook::GroupFrame(dc, r, tm.tmHeight);
        if (!text.empty()) {
            SIZE extent;
            GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            // The caption's gap in the frame: from its indent, two pixels either side of the
            // text; a caption too long for the indent moves left, so that it ends inside the
            // frame.
            const int gap = PocketLook::Scaled(dc, 2);
            const int indent = std::clamp<int>(r.right - r.left - extent.cx - 3 * gap, 0,
                                               PocketLook::Scaled(dc, 6));
            RECT caption{r.left + indent, r.top,
                         std::min<LONG>(r.right - gap, r.left + indent + 2 * gap + extent.cx),
                         r.top + tm.tmHeight};
            FillRect(dc, &caption, brush);
            caption.left += gap;
            DrawText(dc, text.c_str(), static_cast<int>(text.size()), &caption,
                     DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
        }
        return;
    }
    FillRect(dc, &r, brush);
    const int mark = PocketLook::Scaled(dc, PocketLook::kMarkSize);
    const int markGap = PocketLook::Scaled(dc, PocketLook::kMarkGap);
    const bool leftText = (style & BS_LEFTTEXT) != 0;
    const int top = r.top + (r.bottom - r.top - mark) / 2;
    RECT box = leftText ? RECT{r.right - mark, top, r.right, top + mark}
                        : RECT{r.left, top, r.left + mark, top + mark};
    if (IsRadio(kind)) {
        PocketLook::RadioMark(dc, box, s->check == BST_CHECKED, enabled);
    } else if (IsCheck(kind)) {
        PocketLook::CheckMark(dc, box, s->check, enabled);
    }
    RECT label = leftText ? RECT{r.left, r.top, r.right - mark - markGap, r.bottom}
                          : RECT{r.left + mark + markGap, r.top, r.right, r.bottom};
    DrawLabel(dc, text, label, TextFormat(style, false));
}

// The button's answers to its messages, over its window.
struct Button {
    HWND window;

    LRESULT OnCreate() {
        SetWindowExtra(window, std::make_unique<ButtonState>());
        SetWindowHitTransparent(window, Kind(window) == BS_GROUPBOX);
        if (Kind(window) == BS_OWNERDRAW) {
            ReportUnsupported("BS_OWNERDRAW", "drawn as a push button");
        }
        return 0;
    }
    LRESULT OnPaint() {
        Paint(window);
        return 0;
    }
    // After the default procedure has taken the text (its answer is result).
    LRESULT OnTextSet(LRESULT result) {
        InvalidateRect(window, nullptr, TRUE);
        if (Kind(window) == BS_GROUPBOX) {
            // A group box draws no background: the parent erases what the old caption
            // covered.
            if (HWND parent = GetParent(window)) {
                RECT area;
                GetWindowRect(window, &area);
                POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
                ScreenToClient(parent, &corners[0]);
                ScreenToClient(parent, &corners[1]);
                const RECT local{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
                InvalidateRect(parent, &local, TRUE);
            }
        }
        return result;
    }
    LRESULT OnGetCheck() {
        ButtonState* s = StateOf(window);
        return s ? static_cast<LRESULT>(s->check) : 0;
    }
    LRESULT OnSetCheck(UINT check) {
        const DWORD kind = Kind(window);
        if (IsRadio(kind) || IsCheck(kind) || (Style(window) & BS_PUSHLIKE)) {
            if (kind != BS_3STATE && kind != BS_AUTO3STATE && check > BST_CHECKED) {
                check = BST_CHECKED;
            }
            SetCheck(window, check);
        }
        return 0;
    }
    LRESULT OnGetState() {
        ButtonState* s = StateOf(window);
        return s ? static_cast<LRESULT>(s->check | (s->pushed ? BST_PUSHED : 0)) : 0;
    }
    LRESULT OnSetState(bool pushed) {
        if (ButtonState* s = StateOf(window)) {
            s->pushed = pushed;
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    }
    LRESULT OnSetStyle(DWORD style, bool redraw) {
        SetWindowLong(window, GWL_STYLE, static_cast<LONG>((Style(window) & ~0xFFFFu) | style));
        if (redraw) {
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    }
    LRESULT OnClick() {
        Click(window);
        return 0;
    }
    LRESULT OnLButtonDown() {
        if (ButtonState* s = StateOf(window); s && Kind(window) != BS_GROUPBOX) {
            SetCapture(window);
            s->tracking = true;
            s->pushed = true;
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    }
    LRESULT OnMouseMove(LPARAM pointInClient) {
        if (ButtonState* s = StateOf(window); s && s->tracking) {
            const bool inside = Controls::Contains(window, pointInClient);
            if (inside != s->pushed) {
                s->pushed = inside;
                InvalidateRect(window, nullptr, TRUE);
            }
        }
        return 0;
    }
    LRESULT OnLButtonUp(LPARAM pointInClient) {
        if (ButtonState* s = StateOf(window); s && s->tracking) {
            s->tracking = false;
            ReleaseCapture();
            const bool clicked = Controls::Contains(window, pointInClient);
            s->pushed = false;
            InvalidateRect(window, nullptr, TRUE);
            if (clicked) {
                Click(window);
            }
        }
        return 0;
    }
    // The capture taken away or the mode cancelled.
    LRESULT OnCancelTracking() {
        if (ButtonState* s = StateOf(window); s && s->tracking) {
            s->tracking = false;
            s->pushed = false;
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    }
};

}  // namespace

LRESULT ButtonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Button button{window};
    switch (message) {
        case WM_CREATE:
            return button.OnCreate();
        case WM_PAINT:
            return button.OnPaint();
        case WM_ERASEBKGND:
            return 1;
        case WM_SETTEXT:
            return button.OnTextSet(DefWindowProc(window, message, wParam, lParam));
        case BM_GETCHECK:
            return button.OnGetCheck();
        case BM_SETCHECK:
            return button.OnSetCheck(static_cast<UINT>(wParam));
        case BM_GETSTATE:
            return button.OnGetState();
        case BM_SETSTATE:
            return button.OnSetState(wParam != 0);
        case BM_SETSTYLE:
            return button.OnSetStyle(static_cast<DWORD>(wParam & 0xFFFF), lParam != 0);
        case BM_CLICK:
            return button.OnClick();
        case WM_LBUTTONDOWN:
            return button.OnLButtonDown();
        case WM_MOUSEMOVE:
            return button.OnMouseMove(lParam);
        case WM_LBUTTONUP:
            return button.OnLButtonUp(lParam);
        case WM_CAPTURECHANGED:
        case WM_CANCELMODE:
            return button.OnCancelTracking();
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}
