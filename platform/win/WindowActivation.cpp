#include <algorithm>
#include <utility>

#include "platform/win/WindowActivation.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

namespace {

WindowManager& Manager() {
    return WindowManager::Instance();
}

}  // namespace

void ActivateWindow(HWND window, WORD how) {
    HWND previous;
    {
        std::lock_guard lock(Manager().Mutex());
        Window* w = Manager().Find(window);
        if (!w || w->parent != Manager().DesktopHandle() || Manager().active == window) {
            return;
        }
        previous = Manager().active;
        Manager().active = window;
    }
    if (previous && IsWindow(previous)) {
        SendMessage(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
                    reinterpret_cast<LPARAM>(window));
    }
    SendMessage(window, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(previous));
}

// After the active window went: its owner, or else the topmost visible enabled top-level.
void ActivateAfter(HWND gone, HWND owner) {
    HWND next = nullptr;
    {
        std::lock_guard lock(Manager().Mutex());
        if (Manager().active && Manager().active != gone) {
            return;
        }
        Manager().active = nullptr;
        Window* o = Manager().Find(owner);
        if (o && Manager().IsVisible(*o)) {
            next = owner;
        } else if (Window* d = Manager().Desktop()) {
            for (HWND t : d->children) {
                Window* w = Manager().Find(t);
                if (t != gone && w && Manager().IsVisible(*w) && Manager().IsEnabled(*w)) {
                    next = t;
                    break;
                }
            }
        }
    }
    if (next) {
        ActivateWindow(next, WA_ACTIVE);
    }
}

HWND SetFocus(HWND window) {
    std::lock_guard lock(Manager().Mutex());
    if (window && !Manager().Find(window)) {
        return nullptr;
    }
    return std::exchange(Manager().focus, window);
}

HWND GetFocus() {
    std::lock_guard lock(Manager().Mutex());
    return Manager().focus;
}

HWND SetActiveWindow(HWND window) {
    HWND previous = GetActiveWindow();
    ActivateWindow(window, WA_ACTIVE);
    return previous;
}

HWND GetActiveWindow() {
    std::lock_guard lock(Manager().Mutex());
    return Manager().active;
}

BOOL SetForegroundWindow(HWND window) {
    if (IsForeignWindow(window)) {
        WindowDirectory* directory = Manager().Directory();
        return directory && directory->BringToFront(window);
    }
    if (!IsWindow(window)) {
        return FALSE;
    }
    BringWindowToTop(window);
    ActivateWindow(window, WA_ACTIVE);
    return TRUE;
}

HWND GetForegroundWindow() {
    return GetActiveWindow();
}

HWND SetCapture(HWND window) {
    std::lock_guard lock(Manager().Mutex());
    if (!Manager().Find(window)) {
        return nullptr;
    }
    return std::exchange(Manager().capture, window);
}

BOOL ReleaseCapture() {
    std::lock_guard lock(Manager().Mutex());
    Manager().capture = nullptr;
    return TRUE;
}

HWND GetCapture() {
    std::lock_guard lock(Manager().Mutex());
    return Manager().capture;
}
