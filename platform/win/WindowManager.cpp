#include "platform/win/WindowManager.h"

#include <algorithm>

#include "platform/win/WindowStyles.h"

namespace {

// What shows where no window is.
constexpr COLORREF kDesktopColour = RGB(0, 0, 0);

bool IsTopmost(const Window& w) {
    return (w.exStyle & WS_EX_TOPMOST) != 0;
}

}  // namespace

std::u16string FoldClassName(std::u16string_view name) {
    std::u16string s(name);
    for (char16_t& c : s) {
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
    }
    return s;
}

WindowManager& WindowManager::Instance() {
    // Never destroyed: objects with static lifetime may still use it while the process ends.
    static WindowManager* manager = new WindowManager;
    return *manager;
}

WindowManager::WindowManager() {
    auto cls = std::make_shared<WindowClassRecord>();
    cls->name = u"#32769";
    classes_[FoldClassName(cls->name)] = cls;
    auto desktop = std::make_unique<Window>();
    desktop->cls = cls;
    desktop->style = WS_VISIBLE;
    desktop->rect = RECT{0, 0, screen_.Width(), screen_.Height()};
    desktop_ = Add(std::move(desktop))->handle;
}

Window* WindowManager::Find(HWND handle) const {
    auto it = windows_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == windows_.end()) {
        return nullptr;
    }
    return it->second.get();
}

std::shared_ptr<const WindowClassRecord> WindowManager::FindClass(std::u16string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = classes_.find(FoldClassName(name));
    return it == classes_.end() ? nullptr : it->second;
}

bool WindowManager::AddClass(std::shared_ptr<WindowClassRecord> cls) {
    std::lock_guard lock(mutex_);
    return classes_.emplace(FoldClassName(cls->name), std::move(cls)).second;
}

bool WindowManager::RemoveClass(std::u16string_view name) {
    std::lock_guard lock(mutex_);
    return classes_.erase(FoldClassName(name)) > 0;
}

Window* WindowManager::Add(std::unique_ptr<Window> window) {
    std::lock_guard lock(mutex_);
    const std::uintptr_t id = nextHandle_++;
    window->handle = reinterpret_cast<HWND>(id);
    window->sequence = nextSequence_++;
    Window* w = window.get();
    windows_[id] = std::move(window);
    if (Window* parent = Find(w->parent)) {
        auto& siblings = parent->children;
        auto pos = siblings.begin();
        if (!IsTopmost(*w)) {
            pos = std::find_if(siblings.begin(), siblings.end(), [this](HWND h) {
                const Window* s = Find(h);
                return s && !IsTopmost(*s);
            });
        }
        siblings.insert(pos, w->handle);
        KeepAboveOwner(*w);
    }
    return w;
}

void WindowManager::KeepAboveOwner(Window& w) {
    Window* owner = Find(w.owner);
    Window* parent = Find(w.parent);
    if (!owner || !parent || owner->parent != w.parent) {
        return;
    }
    // The windows a topmost window owns are topmost too, and no owned window goes below its
    // owner: a dialog is never hidden by the window it belongs to.
    if (IsTopmost(*owner)) {
        w.exStyle |= WS_EX_TOPMOST;
    }
    auto& siblings = parent->children;
    const auto self = std::find(siblings.begin(), siblings.end(), w.handle);
    const auto above = std::find(siblings.begin(), siblings.end(), owner->handle);
    if (self != siblings.end() && above != siblings.end() && above < self) {
        siblings.erase(self);
        siblings.insert(std::find(siblings.begin(), siblings.end(), owner->handle), w.handle);
    }
}

void WindowManager::Remove(HWND handle) {
    std::lock_guard lock(mutex_);
    Window* w = Find(handle);
    if (!w) {
        return;
    }
    for (HWND child : std::vector<HWND>(w->children)) {
        Remove(child);
    }
    if (Window* parent = Find(w->parent)) {
        std::erase(parent->children, handle);
    }
    if (capture == handle) {
        capture = nullptr;
    }
    if (focus == handle) {
        focus = nullptr;
    }
    if (active == handle) {
        active = nullptr;
    }
    if (directory_ && w->parent == desktop_) {
        directory_->Withdraw(handle);
    }
    windows_.erase(reinterpret_cast<std::uintptr_t>(handle));
}

POINT WindowManager::ClientOrigin(const Window& w) const {
    POINT p{w.rect.left, w.rect.top};
    for (const Window* a = Find(w.parent); a && a->handle != desktop_; a = Find(a->parent)) {
        p.x += a->rect.left;
        p.y += a->rect.top;
    }
    return p;
}

RECT WindowManager::ScreenRect(const Window& w) const {
    const POINT o = ClientOrigin(w);
    return RECT{o.x, o.y, o.x + (w.rect.right - w.rect.left), o.y + (w.rect.bottom - w.rect.top)};
}

bool WindowManager::IsVisible(const Window& w) const {
    for (const Window* a = &w; a; a = Find(a->parent)) {
        if (!(a->style & WS_VISIBLE)) {
            return false;
        }
    }
    return true;
}

bool WindowManager::IsEnabled(const Window& w) const {
    return !(w.style & WS_DISABLED);
}

RECT WindowManager::VisibleScreenRect(const Window& w) const {
    if (!IsVisible(w)) {
        return RECT{};
    }
    RECT r = ScreenRect(w);
    for (const Window* a = Find(w.parent); a; a = Find(a->parent)) {
        const RECT ar = a->handle == desktop_ ? a->rect : ScreenRect(*a);
        if (!IntersectRect(&r, &r, &ar)) {
            return RECT{};
        }
    }
    return r;
}

void WindowManager::Restack(Window& w, HWND insertAfter) {
    RestackAlone(w, insertAfter);
    KeepAboveOwner(w);
    // Owned windows stay above their owner (a message box above the dialog that shows it).
    Window* parent = Find(w.parent);
    if (!parent || w.parent != DesktopHandle()) {
        return;
    }
    auto& siblings = parent->children;
    // And so do the windows they own in turn (a combo box's list above the box's dialog).
    const auto ownedByW = [this, &w](const Window* s) {
        for (int depth = 0; s && depth < 64; ++depth) {
            if (s->owner == w.handle) {
                return true;
            }
            s = Find(s->owner);
        }
        return false;
    };
    std::vector<HWND> owned;
    for (HWND h : siblings) {
        if (h != w.handle && ownedByW(Find(h))) {
            owned.push_back(h);
        }
    }
    if (owned.empty()) {
        return;
    }
    for (HWND h : owned) {
        std::erase(siblings, h);
        if (IsTopmost(w)) {
            Find(h)->exStyle |= WS_EX_TOPMOST;
        }
    }
    siblings.insert(std::find(siblings.begin(), siblings.end(), w.handle), owned.begin(),
                    owned.end());
}

void WindowManager::RestackAlone(Window& w, HWND insertAfter) {
    Window* parent = Find(w.parent);
    if (!parent) {
        return;
    }
    auto& siblings = parent->children;
    std::erase(siblings, w.handle);
    if (insertAfter == HWND_TOPMOST) {
        w.exStyle |= WS_EX_TOPMOST;
        siblings.insert(siblings.begin(), w.handle);
        return;
    }
    if (insertAfter == HWND_NOTOPMOST) {
        w.exStyle &= ~WS_EX_TOPMOST;
        insertAfter = HWND_TOP;
    }
    auto bandStart = siblings.begin();
    if (!IsTopmost(w)) {
        bandStart = std::find_if(siblings.begin(), siblings.end(), [this](HWND h) {
            const Window* s = Find(h);
            return s && !IsTopmost(*s);
        });
    }
    if (insertAfter == HWND_TOP) {
        siblings.insert(bandStart, w.handle);
    } else if (insertAfter == HWND_BOTTOM) {
        if (IsTopmost(w)) {
            // The bottom of the topmost band.
            siblings.insert(bandStart, w.handle);
        } else {
            siblings.push_back(w.handle);
        }
    } else {
        auto it = std::find(siblings.begin(), siblings.end(), insertAfter);
        siblings.insert(it == siblings.end() ? bandStart : it + 1, w.handle);
    }
}

void WindowManager::MarkTree(Window& w, const RECT& screen, bool erase) {
    if (!(w.style & WS_VISIBLE)) {
        return;
    }
    const RECT visible = VisibleScreenRect(w);
    RECT hit;
    if (!IntersectRect(&hit, &visible, &screen)) {
        return;
    }
    bool grown = false;
    if (w.handle == desktop_) {
        std::lock_guard drawing(screen_.Backend().Mutex());
        screen_.Backend().SetClip(hit);
        screen_.Backend().FillRect(hit, kDesktopColour);
        if (desktopPainter_) {
            desktopPainter_(screen_.Backend(), hit);
        }
        screen_.Backend().Present(hit);
    } else {
        const POINT o = ClientOrigin(w);
        RECT local{hit.left - o.x, hit.top - o.y, hit.right - o.x, hit.bottom - o.y};
        const RECT before = w.update;
        UnionRect(&w.update, &w.update, &local);
        grown = !EqualRect(&w.update, &before) && !EqualRect(&w.update, &local);
        w.erase = w.erase || erase;
        if (w.queue) {
            w.queue->WakeForPaint();
        }
        // The update is one rectangle: two strips marked apart (a bar at the top and one at the
        // bottom) make it their bounding box, which the erase then covers whole, so children
        // repaint in all of it.
        const RECT area{w.update.left + o.x, w.update.top + o.y, w.update.right + o.x,
                        w.update.bottom + o.y};
        IntersectRect(&hit, &visible, &area);
    }
    // Children are drawn over their parent, so they repaint there too.
    for (HWND child : w.children) {
        if (Window* c = Find(child)) {
            MarkTree(*c, hit, true);
        }
    }
    // The bounding box reaches beyond what was marked, and the erase covers it whole: windows
    // above it there (a message box over the middle of a dialog marked at its top and bottom)
    // must be drawn again after it, or they vanish from the screen.
    if (grown) {
        InvalidateAbove(w, hit);
    }
}

void WindowManager::Invalidate(Window& w, const RECT* clientRect, bool erase) {
    std::lock_guard lock(mutex_);
    const POINT o = ClientOrigin(w);
    RECT client{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
    if (clientRect && !IntersectRect(&client, &client, clientRect)) {
        return;
    }
    RECT screen{client.left + o.x, client.top + o.y, client.right + o.x, client.bottom + o.y};
    MarkTree(w, screen, erase);
    InvalidateAbove(w, screen);
}

void WindowManager::InvalidateAbove(Window& w, const RECT& screen) {
    std::lock_guard lock(mutex_);
    // Whatever lies above the window there is drawn again after it.
    for (Window* node = &w; node && node->handle != desktop_;) {
        Window* parent = Find(node->parent);
        if (!parent) {
            break;
        }
        // A sibling that does not reach the area has nothing to redraw: tested on its own
        // rectangle first, since a page holds a hundred and more of them.
        const POINT origin = parent->handle == desktop_ ? POINT{0, 0} : ClientOrigin(*parent);
        for (HWND sibling : parent->children) {
            if (sibling == node->handle) {
                break;
            }
            Window* s = Find(sibling);
            if (!s || !(s->style & WS_VISIBLE)) {
                continue;
            }
            RECT bounds = s->rect;
            OffsetRect(&bounds, origin.x, origin.y);
            RECT hit;
            if (IntersectRect(&hit, &bounds, &screen)) {
                MarkTree(*s, screen, true);
            }
        }
        node = parent;
    }
}

void WindowManager::ResizeScreen(int width, int height) {
    std::lock_guard lock(mutex_);
    screen_.SetSize(width, height);
    if (Window* d = Desktop()) {
        d->rect = RECT{0, 0, screen_.Width(), screen_.Height()};
        MarkTree(*d, d->rect, true);
    }
}

void WindowManager::InvalidateScreen(const RECT& screenRect) {
    std::lock_guard lock(mutex_);
    if (Window* d = Desktop()) {
        MarkTree(*d, screenRect, true);
    }
}

void WindowManager::CollectPaint(const Window& w, const MessageQueue& queue, HWND* found) const {
    if (*found || !(w.style & WS_VISIBLE)) {
        return;
    }
    if (w.queue.get() == &queue && !IsRectEmpty(&w.update)) {
        *found = w.handle;
        return;
    }
    for (auto it = w.children.rbegin(); it != w.children.rend() && !*found; ++it) {
        if (const Window* c = Find(*it)) {
            CollectPaint(*c, queue, found);
        }
    }
}

HWND WindowManager::NextToPaint(const MessageQueue& queue) const {
    std::lock_guard lock(mutex_);
    HWND found = nullptr;
    if (const Window* d = Desktop()) {
        CollectPaint(*d, queue, &found);
    }
    return found;
}

HWND WindowManager::HitTestChildren(const Window& parent, POINT screen) const {
    for (HWND child : parent.children) {
        const Window* c = Find(child);
        if (!c || !(c->style & WS_VISIBLE) || c->hitTransparent) {
            continue;
        }
        const RECT r = VisibleScreenRect(*c);
        if (!PtInRect(&r, screen)) {
            continue;
        }
        if (!IsEnabled(*c)) {
            // A disabled control takes no input; what lies below it may.
            continue;
        }
        HWND deeper = HitTestChildren(*c, screen);
        return deeper ? deeper : c->handle;
    }
    return nullptr;
}

HWND WindowManager::HitTest(POINT screen) const {
    std::lock_guard lock(mutex_);
    const Window* d = Desktop();
    if (!d) {
        return nullptr;
    }
    for (HWND top : d->children) {
        const Window* t = Find(top);
        if (!t || !(t->style & WS_VISIBLE)) {
            continue;
        }
        const RECT r = ScreenRect(*t);
        if (!PtInRect(&r, screen)) {
            continue;
        }
        if (!IsEnabled(*t)) {
            return nullptr;  // a window waiting for its modal dialog takes no input
        }
        HWND deeper = HitTestChildren(*t, screen);
        return deeper ? deeper : t->handle;
    }
    return nullptr;
}

void WindowManager::SetDesktopPainter(DesktopPainter painter) {
    std::lock_guard lock(mutex_);
    desktopPainter_ = std::move(painter);
}

void WindowManager::SetDirectory(WindowDirectory* directory) {
    std::lock_guard lock(mutex_);
    directory_ = directory;
}

void WindowManager::Publish(const Window& w) {
    if (!directory_ || w.parent != desktop_) {
        return;
    }
    TopLevelWindowInfo info;
    info.handle = w.handle;
    info.className = w.cls ? w.cls->name : u"";
    info.title = w.text;
    info.visible = (w.style & WS_VISIBLE) != 0;
    info.hasOwner = w.owner != nullptr;
    info.exStyle = w.exStyle;
    directory_->Publish(info);
}

void WindowManager::CollectTree(const Window& w, std::vector<HWND>& out) const {
    out.push_back(w.handle);
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
        if (const Window* c = Find(*it)) {
            CollectTree(*c, out);
        }
    }
}

std::vector<HWND> WindowManager::TreeOrder() const {
    std::lock_guard lock(mutex_);
    std::vector<HWND> out;
    if (const Window* d = Desktop()) {
        CollectTree(*d, out);
    }
    return out;
}
