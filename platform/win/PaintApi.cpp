#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/DeviceContext.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

namespace {

WindowManager& Manager() {
    return WindowManager::Instance();
}

// Contexts handed out by GetDC and BeginPaint, until released.
class WindowDcs {
  public:
    HDC Make(HWND window, POINT origin, RECT clip) {
        Screen& screen = Manager().GetScreen();
        auto dc = std::make_unique<DeviceContext>(screen.Backend(), origin, clip, screen.Dpi());
        dc->owner = window;
        HDC handle = dc.get();
        std::lock_guard lock(mutex_);
        dcs_[handle] = std::move(dc);
        return handle;
    }
    bool Release(HDC dc) {
        std::unique_ptr<DeviceContext> owned;
        {
            std::lock_guard lock(mutex_);
            auto it = dcs_.find(dc);
            if (it == dcs_.end()) {
                return false;
            }
            owned = std::move(it->second);
            dcs_.erase(it);
        }
        RECT clip = owned->ClipDevice();
        if (!IsRectEmpty(&clip)) {
            owned->Backend().Present(clip);
        }
        return true;
    }

  private:
    std::mutex mutex_;
    std::unordered_map<HDC, std::unique_ptr<DeviceContext>> dcs_;
};

WindowDcs& Dcs() {
    static WindowDcs dcs;
    return dcs;
}

RECT ToScreen(const RECT& r, POINT o) {
    return RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
}

}  // namespace

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    std::lock_guard lock(Manager().Mutex());
    if (!window) {
        Manager().InvalidateScreen(
            RECT{0, 0, Manager().GetScreen().Width(), Manager().GetScreen().Height()});
        return TRUE;
    }
    Window* w = Manager().Find(window);
    if (!w) {
        return FALSE;
    }
    Manager().Invalidate(*w, rect, erase != 0);
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w) {
        return FALSE;
    }
    RECT inter;
    if (!rect || (IntersectRect(&inter, &w->update, rect) && EqualRect(&inter, &w->update))) {
        w->update = RECT{};
        w->erase = false;
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w) {
        return FALSE;
    }
    if (rect) {
        *rect = w->update;
    }
    return !IsRectEmpty(&w->update);
}

BOOL UpdateWindow(HWND window) {
    {
        std::lock_guard lock(Manager().Mutex());
        Window* w = Manager().Find(window);
        if (!w) {
            return FALSE;
        }
        if (IsRectEmpty(&w->update) || !Manager().IsVisible(*w)) {
            return TRUE;
        }
    }
    SendMessage(window, WM_PAINT, 0, 0);
    return TRUE;
}

HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    POINT origin;
    RECT clip{};
    RECT update;
    bool erase;
    {
        std::lock_guard lock(Manager().Mutex());
        Window* w = Manager().Find(window);
        if (!w || !paint) {
            return nullptr;
        }
        const RECT client{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
        IntersectRect(&update, &w->update, &client);
        erase = w->erase;
        w->update = RECT{};
        w->erase = false;
        origin = Manager().ClientOrigin(*w);
        const RECT visible = Manager().VisibleScreenRect(*w);
        const RECT screenUpdate = ToScreen(update, origin);
        IntersectRect(&clip, &visible, &screenUpdate);
    }
    HDC dc = Dcs().Make(window, origin, clip);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = update;
    paint->fErase = TRUE;
    if (erase && !IsRectEmpty(&clip)) {
        paint->fErase = SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    }
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    return paint && Dcs().Release(paint->hdc);
}

HDC GetDC(HWND window) {
    std::lock_guard lock(Manager().Mutex());
    if (!window) {
        Screen& s = Manager().GetScreen();
        return Dcs().Make(nullptr, POINT{}, RECT{0, 0, s.Width(), s.Height()});
    }
    Window* w = Manager().Find(window);
    if (!w) {
        return nullptr;
    }
    return Dcs().Make(window, Manager().ClientOrigin(*w), Manager().VisibleScreenRect(*w));
}

int ReleaseDC(HWND window, HDC dc) {
    const bool released = Dcs().Release(dc);
    // Drawing outside a paint step may have gone over windows that lie above this one: they
    // are drawn again, so what shows is what the platform's clipping would leave.
    if (released && window) {
        std::lock_guard lock(Manager().Mutex());
        if (Window* w = Manager().Find(window)) {
            Manager().InvalidateAbove(*w, Manager().VisibleScreenRect(*w));
        }
    }
    return released ? 1 : 0;
}

int ScrollWindowEx(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip,
                   HRGN updateRegion, LPRECT updateRect, UINT flags) {
    (void)updateRegion;
    RECT area;
    RECT exposed{};
    POINT origin;
    RECT visible;
    {
        std::lock_guard lock(Manager().Mutex());
        Window* w = Manager().Find(window);
        if (!w) {
            return 0;
        }
        area = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
        if (scroll) {
            IntersectRect(&area, &area, scroll);
        }
        if (clip) {
            IntersectRect(&area, &area, clip);
        }
        if (flags & SW_SCROLLCHILDREN) {
            for (HWND c : w->children) {
                Window* child = Manager().Find(c);
                RECT inter;
                if (child && (!scroll || IntersectRect(&inter, &child->rect, scroll))) {
                    OffsetRect(&child->rect, dx, dy);
                }
            }
        }
        // Pending repaints move with the content.
        if (!IsRectEmpty(&w->update)) {
            OffsetRect(&w->update, dx, dy);
        }
        origin = Manager().ClientOrigin(*w);
        visible = Manager().VisibleScreenRect(*w);
        // What the move uncovers: a strip along the edge the content left.
        RECT stripY = area, stripX = area;
        if (dy > 0) {
            stripY.bottom = std::min(area.bottom, area.top + dy);
        } else if (dy < 0) {
            stripY.top = std::max(area.top, area.bottom + dy);
        } else {
            stripY = RECT{};
        }
        if (dx > 0) {
            stripX.right = std::min(area.right, area.left + dx);
        } else if (dx < 0) {
            stripX.left = std::max(area.left, area.right + dx);
        } else {
            stripX = RECT{};
        }
        UnionRect(&exposed, &stripX, &stripY);
    }
    RECT screenArea = ToScreen(area, origin);
    RECT blitClip;
    if (IntersectRect(&blitClip, &visible, &screenArea)) {
        DeviceContext dc(Manager().GetScreen().Backend(), origin, blitClip,
                         Manager().GetScreen().Dpi());
        dc.Scroll(area, dx, dy);
        dc.Backend().Present(blitClip);
    }
    {
        std::lock_guard lock(Manager().Mutex());
        if (Window* w = Manager().Find(window)) {
            // Windows over this one were moved by the copy too: they paint again.
            Manager().InvalidateAbove(*w, screenArea);
            if ((flags & (SW_INVALIDATE | SW_ERASE)) && !IsRectEmpty(&exposed)) {
                Manager().Invalidate(*w, &exposed, (flags & SW_ERASE) != 0);
            }
        }
    }
    if (updateRect) {
        *updateRect = exposed;
    }
    return IsRectEmpty(&exposed) ? 1 : 2;  // NULLREGION or SIMPLEREGION
}
