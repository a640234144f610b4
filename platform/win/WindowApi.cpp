#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <utility>

#include <unistd.h>

#include "platform/base/CString.h"

#include "platform/win/SystemClasses.h"
#include "platform/win/WindowActivation.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowHooks.h"
#include "platform/win/WindowManager.h"

namespace {

WindowManager& Manager() {
    return WindowManager::Instance();
}

thread_local WindowCreationHook t_creationHook = nullptr;
thread_local void* t_creationContext = nullptr;

// Sends WM_DESTROY top-down, then WM_NCDESTROY bottom-up, as the platform does.
void SendDestroy(HWND h) {
    SendMessage(h, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        std::lock_guard lock(Manager().Mutex());
        if (Window* w = Manager().Find(h)) {
            children = w->children;
        }
    }
    for (HWND c : children) {
        SendDestroy(c);
    }
}

void SendNcDestroy(HWND h) {
    std::vector<HWND> children;
    {
        std::lock_guard lock(Manager().Mutex());
        if (Window* w = Manager().Find(h)) {
            children = w->children;
        }
    }
    for (HWND c : children) {
        SendNcDestroy(c);
    }
    SendMessage(h, WM_NCDESTROY, 0, 0);
}

}  // namespace

void SetWindowCreationHook(WindowCreationHook hook, void* context) {
    t_creationHook = hook;
    t_creationContext = context;
}

WindowExtra* GetWindowExtra(HWND window) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    return w ? w->extra.get() : nullptr;
}

void SetWindowExtra(HWND window, std::unique_ptr<WindowExtra> extra) {
    std::unique_ptr<WindowExtra> old;
    std::lock_guard lock(Manager().Mutex());
    if (Window* w = Manager().Find(window)) {
        old = std::exchange(w->extra, std::move(extra));
    }
}

void SetWindowHitTransparent(HWND window, bool transparent) {
    std::lock_guard lock(Manager().Mutex());
    if (Window* w = Manager().Find(window)) {
        w->hitTransparent = transparent;
    }
}

std::vector<HWND> GetChildrenInCreationOrder(HWND parent) {
    std::lock_guard lock(Manager().Mutex());
    std::vector<HWND> out;
    Window* p = Manager().Find(parent);
    if (!p) {
        return out;
    }
    std::vector<const Window*> kids;
    for (HWND c : p->children) {
        if (const Window* w = Manager().Find(c)) {
            kids.push_back(w);
        }
    }
    std::sort(kids.begin(), kids.end(),
              [](const Window* a, const Window* b) { return a->sequence < b->sequence; });
    for (const Window* w : kids) {
        out.push_back(w->handle);
    }
    return out;
}

ATOM RegisterClass(const WNDCLASSW* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) {
        return 0;
    }
    auto cls = std::make_shared<WindowClassRecord>();
    cls->name = windowClass->lpszClassName;
    cls->proc = windowClass->lpfnWndProc;
    cls->style = windowClass->style;
    cls->background = windowClass->hbrBackground;
    cls->instance = windowClass->hInstance;
    static std::atomic<ATOM> next{0xC000};
    return Manager().AddClass(std::move(cls)) ? next++ : 0;
}

BOOL UnregisterClass(LPCWSTR className, HINSTANCE) {
    return className && Manager().RemoveClass(className);
}

namespace {

// A new window's place in the tree (under the manager's lock): a child under its parent with
// its id, else a top-level window owned by the top-level window of the one given as parent.
// False when a child's parent does not exist.
bool PlaceInTree(Window& w, DWORD style, HWND parent, HMENU menuOrId) {
    if (style & WS_CHILD) {
        if (!Manager().Find(parent)) {
            return false;
        }
        w.parent = parent;
        w.id = static_cast<int>(reinterpret_cast<std::intptr_t>(menuOrId));
        return true;
    }
    w.parent = Manager().DesktopHandle();
    // A popup is owned by the top-level window of the window given as its parent.
    Window* o = Manager().Find(parent);
    while (o && o->parent != Manager().DesktopHandle()) {
        o = Manager().Find(o->parent);
    }
    w.owner = o ? o->handle : nullptr;
    // Owned windows stay above their owner, also when it is topmost.
    if (o && (o->exStyle & WS_EX_TOPMOST)) {
        w.exStyle |= WS_EX_TOPMOST;
    }
    return true;
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    LPVOID param) {
    if (!className) {
        return nullptr;
    }
    EnsureSystemClasses();
    auto cls = Manager().FindClass(className);
    if (!cls) {
        std::fprintf(stderr, "window layer: no window class \"%s\"\n",
                     Utf16ToUtf8(className).c_str());
        return nullptr;
    }
    HWND handle;
    {
        std::lock_guard lock(Manager().Mutex());
        auto w = std::make_unique<Window>();
        w->cls = cls;
        w->proc = cls->proc;
        w->style = style & ~WS_VISIBLE;
        w->exStyle = exStyle;
        w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
        w->text = windowName ? windowName : u"";
        w->instance = instance;
        w->queue = MessageQueue::ForThisThread();
        if (!PlaceInTree(*w, style, parent, menuOrId)) {
            return nullptr;
        }
        handle = Manager().Add(std::move(w))->handle;
    }
    if (WindowCreationHook hook = std::exchange(t_creationHook, nullptr)) {
        hook(handle, std::exchange(t_creationContext, nullptr));
    }
    CREATESTRUCTW cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!SendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (!IsWindow(handle)) {
        return nullptr;
    }
    SendMessage(
        handle, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(std::max(width, 0)), static_cast<WORD>(std::max(height, 0))));
    SendMessage(handle, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    {
        std::lock_guard lock(Manager().Mutex());
        if (Window* w = Manager().Find(handle)) {
            Manager().Publish(*w);
        }
    }
    if (style & WS_VISIBLE) {
        ShowWindow(handle, SW_SHOW);
    }
    return IsWindow(handle) ? handle : nullptr;
}

HWND CreateWindow(LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId,
                          instance, param);
}

BOOL DestroyWindow(HWND window) {
    std::vector<HWND> owned;
    HWND owner;
    {
        std::lock_guard lock(Manager().Mutex());
        Window* w = Manager().Find(window);
        if (!w || w->destroying || window == Manager().DesktopHandle()) {
            return FALSE;
        }
        w->destroying = true;
        owner = w->owner;
        if (Window* d = Manager().Desktop()) {
            for (HWND t : d->children) {
                Window* tw = Manager().Find(t);
                if (tw && tw->owner == window) {
                    owned.push_back(t);
                }
            }
        }
    }
    for (HWND o : owned) {
        DestroyWindow(o);
    }
    {
        std::lock_guard lock(Manager().Mutex());
        if (Window* w = Manager().Find(window)) {
            const RECT r = Manager().VisibleScreenRect(*w);
            w->style &= ~WS_VISIBLE;
            if (!IsRectEmpty(&r)) {
                Manager().InvalidateScreen(r);
            }
        }
    }
    SendDestroy(window);
    SendNcDestroy(window);
    Manager().Remove(window);
    ActivateAfter(window, owner);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    if (IsForeignWindow(window)) {
        WindowDirectory* directory = Manager().Directory();
        return directory && directory->State(window).has_value();
    }
    std::lock_guard lock(Manager().Mutex());
    return Manager().Find(window) != nullptr && window != Manager().DesktopHandle();
}

BOOL IsChild(HWND parent, HWND window) {
    std::lock_guard lock(Manager().Mutex());
    for (Window* w = Manager().Find(window); w && (w->style & WS_CHILD);
         w = Manager().Find(w->parent)) {
        if (w->parent == parent) {
            return TRUE;
        }
    }
    return FALSE;
}

HWND GetParent(HWND window) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w) {
        return nullptr;
    }
    return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND SetParent(HWND window, HWND parent) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!parent) {
        parent = Manager().DesktopHandle();
    }
    Window* p = Manager().Find(parent);
    if (!w || !p || window == parent) {
        return nullptr;
    }
    HWND previous = w->parent;
    if (Window* old = Manager().Find(previous)) {
        std::erase(old->children, window);
    }
    w->parent = parent;
    // On top of the new siblings (push and rotate: the compiler misreads a front insert).
    p->children.push_back(window);
    std::rotate(p->children.begin(), p->children.end() - 1, p->children.end());
    Manager().Invalidate(*w, nullptr, true);
    return previous;
}

HWND GetWindow(HWND window, UINT relation) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w) {
        return nullptr;
    }
    if (relation == GW_CHILD) {
        return w->children.empty() ? nullptr : w->children.front();
    }
    if (relation == GW_OWNER) {
        return w->owner;
    }
    Window* p = Manager().Find(w->parent);
    if (!p) {
        return nullptr;
    }
    const auto& s = p->children;
    auto it = std::find(s.begin(), s.end(), window);
    switch (relation) {
        case GW_HWNDFIRST:
            return s.front();
        case GW_HWNDLAST:
            return s.back();
        case GW_HWNDNEXT:
            return it + 1 < s.end() ? *(it + 1) : nullptr;
        case GW_HWNDPREV:
            return it != s.begin() ? *(it - 1) : nullptr;
        default:
            return nullptr;
    }
}

HWND GetDesktopWindow() {
    return Manager().DesktopHandle();
}

HWND GetDlgItem(HWND dialog, int id) {
    std::lock_guard lock(Manager().Mutex());
    Window* d = Manager().Find(dialog);
    if (!d) {
        return nullptr;
    }
    for (HWND c : d->children) {
        Window* w = Manager().Find(c);
        if (w && w->id == id) {
            return c;
        }
    }
    return nullptr;
}

int GetDlgCtrlID(HWND window) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    return w ? w->id : 0;
}

HWND FindWindow(LPCWSTR className, LPCWSTR windowName) {
    {
        std::lock_guard lock(Manager().Mutex());
        const std::u16string wanted = className ? FoldClassName(className) : u"";
        if (Window* d = Manager().Desktop()) {
            for (HWND t : d->children) {
                Window* w = Manager().Find(t);
                if (!w || w->destroying) {
                    continue;
                }
                if (className && (!w->cls || FoldClassName(w->cls->name) != wanted)) {
                    continue;
                }
                if (windowName && w->text != windowName) {
                    continue;
                }
                return t;
            }
        }
    }
    WindowDirectory* directory = Manager().Directory();
    return directory ? directory->Find(className, windowName) : nullptr;
}

int GetClassName(HWND window, LPWSTR buffer, int size) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w || !buffer || size <= 0 || !w->cls) {
        return 0;
    }
    const std::u16string& name = w->cls->name;
    const int n = std::min<int>(size - 1, static_cast<int>(name.size()));
    std::copy_n(name.begin(), n, buffer);
    buffer[n] = u'\0';
    return n;
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w) {
        return 0;
    }
    switch (index) {
        case GWL_STYLE:
            return static_cast<LONG_PTR>(w->style);
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(w->exStyle);
        case GWL_ID:
            return w->id;
        case GWL_USERDATA:
            return w->userData;
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case DWL_MSGRESULT:
            return w->dialogResult;
        case DWL_DLGPROC:
            return w->dialogProc;
        case DWL_USER:
            return w->dialogUser;
        default:
            return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w) {
        return 0;
    }
    switch (index) {
        case GWL_STYLE:
            return static_cast<LONG_PTR>(std::exchange(w->style, static_cast<DWORD>(value)));
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(std::exchange(w->exStyle, static_cast<DWORD>(value)));
        case GWL_ID:
            return std::exchange(w->id, static_cast<int>(value));
        case GWL_USERDATA:
            return std::exchange(w->userData, value);
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(
                std::exchange(w->proc, reinterpret_cast<WNDPROC>(value)));
        case DWL_MSGRESULT:
            return std::exchange(w->dialogResult, value);
        case DWL_DLGPROC:
            return std::exchange(w->dialogProc, value);
        case DWL_USER:
            return std::exchange(w->dialogUser, value);
        default:
            return 0;
    }
}

LONG GetWindowLong(HWND window, int index) {
    return static_cast<LONG>(GetWindowLongPtr(window, index));
}

LONG SetWindowLong(HWND window, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtr(window, index, value));
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (processId) {
        *processId = w ? static_cast<DWORD>(::getpid()) : 0;
    }
    if (!w || !w->queue) {
        return 0;
    }
    return static_cast<DWORD>(std::hash<std::thread::id>{}(w->queue->Thread()) | 1);
}

BOOL SetWindowText(HWND window, LPCWSTR text) {
    if (!IsWindow(window)) {
        return FALSE;
    }
    return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) != 0;
}

int GetWindowText(HWND window, LPWSTR buffer, int size) {
    if (!buffer || size <= 0) {
        return 0;
    }
    buffer[0] = u'\0';
    return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                        reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
    return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}
