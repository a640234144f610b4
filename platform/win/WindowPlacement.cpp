#include <algorithm>
#include <utility>
#include <vector>

#include "platform/win/WindowActivation.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

namespace {

WindowManager& Manager() {
    return WindowManager::Instance();
}

bool IsTopLevel(const Window& w) {
    return w.parent == Manager().DesktopHandle();
}

// The directory that answers for a window of another process, or null.
WindowDirectory* ForeignDirectory(HWND window) {
    return IsForeignWindow(window) ? Manager().Directory() : nullptr;
}

}  // namespace

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
    bool moved = false, sized = false, show = false, hide = false, topLevel = false;
    RECT rect;
    {
        std::lock_guard lock(Manager().Mutex());
        Window* w = Manager().Find(window);
        if (!w || window == Manager().DesktopHandle()) {
            return FALSE;
        }
        topLevel = IsTopLevel(*w);
        const RECT before = Manager().VisibleScreenRect(*w);
        rect = w->rect;
        if (!(flags & SWP_NOMOVE)) {
            OffsetRect(&rect, x - rect.left, y - rect.top);
        }
        if (!(flags & SWP_NOSIZE)) {
            rect.right = rect.left + std::max(width, 0);
            rect.bottom = rect.top + std::max(height, 0);
        }
        moved = rect.left != w->rect.left || rect.top != w->rect.top;
        sized = (rect.right - rect.left) != (w->rect.right - w->rect.left) ||
                (rect.bottom - rect.top) != (w->rect.bottom - w->rect.top);
        bool restack = false;
        w->rect = rect;
        if (!(flags & SWP_NOZORDER)) {
            HWND after = insertAfter;
            if (!topLevel && (after == HWND_TOPMOST || after == HWND_NOTOPMOST)) {
                after = HWND_TOP;
            }
            // Only a new place among the siblings needs a repaint.
            const Window* parent = Manager().Find(w->parent);
            const std::vector<HWND> order = parent ? parent->children : std::vector<HWND>{};
            Manager().Restack(*w, after);
            restack = parent && parent->children != order;
        }
        show = (flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE);
        hide = (flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE);
        if ((moved || sized || restack) && (w->style & WS_VISIBLE)) {
            if (!IsRectEmpty(&before)) {
                Manager().InvalidateScreen(before);
            }
            Manager().Invalidate(*w, nullptr, true);
        }
    }
    if (moved) {
        SendMessage(window, WM_MOVE, 0,
                    MAKELPARAM(static_cast<WORD>(rect.left), static_cast<WORD>(rect.top)));
    }
    if (sized) {
        SendMessage(window, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(static_cast<WORD>(rect.right - rect.left),
                               static_cast<WORD>(rect.bottom - rect.top)));
    }
    if (show) {
        ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    } else if (hide) {
        ShowWindow(window, SW_HIDE);
    } else if (topLevel && (flags & SWP_SHOWWINDOW) && !(flags & SWP_NOACTIVATE)) {
        ActivateWindow(window, WA_ACTIVE);
    }
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND window, int command) {
    if (WindowDirectory* directory = ForeignDirectory(window)) {
        bool before = false;
        return directory->Show(window, command, &before) && before;
    }
    bool wasVisible;
    bool topLevel;
    HWND owner;
    {
        std::lock_guard lock(Manager().Mutex());
        Window* w = Manager().Find(window);
        if (!w || window == Manager().DesktopHandle()) {
            return FALSE;
        }
        wasVisible = (w->style & WS_VISIBLE) != 0;
        topLevel = IsTopLevel(*w);
        owner = w->owner;
    }
    const bool showIt = command != SW_HIDE;
    if (showIt == wasVisible) {
        if (showIt && topLevel && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) {
            ActivateWindow(window, WA_ACTIVE);
        }
        return wasVisible;
    }
    SendMessage(window, WM_SHOWWINDOW, showIt ? TRUE : FALSE, 0);
    {
        std::lock_guard lock(Manager().Mutex());
        Window* w = Manager().Find(window);
        if (!w) {
            return wasVisible;
        }
        if (showIt) {
            w->style |= WS_VISIBLE;
            Manager().Invalidate(*w, nullptr, true);
        } else {
            const RECT r = Manager().VisibleScreenRect(*w);
            w->style &= ~WS_VISIBLE;
            if (!IsRectEmpty(&r)) {
                Manager().InvalidateScreen(r);
            }
            if (Manager().capture == window) {
                Manager().capture = nullptr;
            }
        }
        Manager().Publish(*w);
    }
    if (topLevel) {
        if (showIt && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE) {
            ActivateWindow(window, WA_ACTIVE);
        } else if (!showIt) {
            ActivateAfter(window, owner);
        }
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
    if (WindowDirectory* directory = ForeignDirectory(window)) {
        const auto state = directory->State(window);
        return state && state->visible;
    }
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    return w && Manager().IsVisible(*w);
}

BOOL EnableWindow(HWND window, BOOL enable) {
    if (WindowDirectory* directory = ForeignDirectory(window)) {
        bool before = false;
        return directory->Enable(window, enable != FALSE, &before) && before;
    }
    bool wasDisabled;
    {
        std::lock_guard lock(Manager().Mutex());
        Window* w = Manager().Find(window);
        if (!w) {
            return FALSE;
        }
        wasDisabled = (w->style & WS_DISABLED) != 0;
        if (wasDisabled == !enable) {
            return wasDisabled;
        }
        if (enable) {
            w->style &= ~WS_DISABLED;
        } else {
            w->style |= WS_DISABLED;
            if (Manager().capture == window) {
                Manager().capture = nullptr;
            }
        }
        // Controls look different when disabled; a top-level window waiting for its modal
        // dialog does not, and is not repainted for it.
        if (w->style & WS_CHILD) {
            Manager().Invalidate(*w, nullptr, true);
        }
    }
    SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
    if (WindowDirectory* directory = ForeignDirectory(window)) {
        const auto state = directory->State(window);
        return state && state->enabled;
    }
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    return w && Manager().IsEnabled(*w);
}

BOOL BringWindowToTop(HWND window) {
    return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
    if (WindowDirectory* directory = ForeignDirectory(window)) {
        const auto state = directory->State(window);
        if (!state || !rect) {
            return FALSE;
        }
        *rect = state->rect;
        return TRUE;
    }
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w || !rect) {
        return FALSE;
    }
    *rect = window == Manager().DesktopHandle() ? w->rect : Manager().ScreenRect(*w);
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w || !rect) {
        return FALSE;
    }
    *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w || !point) {
        return FALSE;
    }
    const POINT o = window == Manager().DesktopHandle() ? POINT{} : Manager().ClientOrigin(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w || !point) {
        return FALSE;
    }
    const POINT o = window == Manager().DesktopHandle() ? POINT{} : Manager().ClientOrigin(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    POINT a{}, b{};
    if (from) {
        ClientToScreen(from, &a);
    }
    if (to) {
        ClientToScreen(to, &b);
    }
    const int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND WindowFromPoint(POINT point) {
    return Manager().HitTest(point);
}
