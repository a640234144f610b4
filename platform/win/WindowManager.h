// The window manager: the tree of windows with their z-order, the window classes, the screen,
// pointer capture, focus and activation. One per process. Its lock guards the tree; window
// procedures are never called while it is held.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/Screen.h"
#include "platform/win/Window.h"
#include "platform/win/WindowDirectory.h"

class WindowManager {
  public:
    static WindowManager& Instance();

    Screen& GetScreen() { return screen_; }
    std::recursive_mutex& Mutex() const { return mutex_; }

    // Under the lock: the record of a live window, or null.
    Window* Find(HWND handle) const;
    Window* Desktop() const { return Find(desktop_); }
    HWND DesktopHandle() const { return desktop_; }

    std::shared_ptr<const WindowClassRecord> FindClass(std::u16string_view name) const;
    bool AddClass(std::shared_ptr<WindowClassRecord> cls);
    bool RemoveClass(std::u16string_view name);

    // Makes the record and links it on top of its parent's children (or of the top-level
    // windows of its band). The caller then runs the creation messages.
    Window* Add(std::unique_ptr<Window> window);
    // Unlinks and frees the record and its descendants' (already destroyed by the caller).
    void Remove(HWND handle);

    // Geometry under the lock: screen position of the client origin; a window's screen rect;
    // its visible screen rect (clipped by its ancestors), empty when hidden.
    POINT ClientOrigin(const Window& w) const;
    RECT ScreenRect(const Window& w) const;
    RECT VisibleScreenRect(const Window& w) const;
    bool IsVisible(const Window& w) const;
    bool IsEnabled(const Window& w) const;

    // Z-order inside the parent: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST, HWND_NOTOPMOST or a
    // sibling to go below. The windows w owns follow it, just above it.
    void Restack(Window& w, HWND insertAfter);

    // Painting bookkeeping. Invalidate marks the window's client area (or part of it, client
    // coordinates) and everything drawn over it there; InvalidateScreen marks every window
    // that shows in a screen area.
    void Invalidate(Window& w, const RECT* clientRect, bool erase);
    void InvalidateScreen(const RECT& screenRect);
    // Marks what is drawn over the window (its upper siblings and its ancestors' upper
    // siblings) inside a screen area.
    void InvalidateAbove(Window& w, const RECT& screenRect);
    // Sets the screen's size; the desktop follows and everything repaints.
    void ResizeScreen(int width, int height);
    // The next window of the queue to paint: parents before children, lower before upper.
    HWND NextToPaint(const MessageQueue& queue) const;

    // The topmost visible, enabled window under a screen point that takes pointer input;
    // null when the point falls on a disabled top-level window.
    HWND HitTest(POINT screen) const;

    HWND capture = nullptr;
    bool pointerDown = false;  // the stylus touches the screen
    HWND focus = nullptr;
    HWND active = nullptr;
    // Shown as the caption of message boxes that have none.
    std::u16string applicationName = u"Error";

    // Draws what shows where no window is (the device's chrome), after the desktop colour;
    // called with the window manager's and the backend's locks held, so it must not call the
    // window layer.
    using DesktopPainter = std::function<void(RenderBackend& backend, const RECT& area)>;
    void SetDesktopPainter(DesktopPainter painter);

    void SetDirectory(WindowDirectory* directory);
    WindowDirectory* Directory() const { return directory_; }
    // Reports a top-level window's current state to the directory.
    void Publish(const Window& w);

    // Every live window, for tests and dumps, in tree order from the desktop.
    std::vector<HWND> TreeOrder() const;

  private:
    void RestackAlone(Window& w, HWND insertAfter);
    // An owned top-level window stays above its owner (and topmost with a topmost owner).
    void KeepAboveOwner(Window& w);
    WindowManager();
    void MarkTree(Window& w, const RECT& screen, bool erase);
    HWND HitTestChildren(const Window& parent, POINT screen) const;
    void CollectPaint(const Window& w, const MessageQueue& queue, HWND* found) const;
    void CollectTree(const Window& w, std::vector<HWND>& out) const;

    mutable std::recursive_mutex mutex_;
    Screen screen_;
    std::unordered_map<std::uintptr_t, std::unique_ptr<Window>> windows_;
    std::map<std::u16string, std::shared_ptr<WindowClassRecord>> classes_;
    std::uintptr_t nextHandle_ = 0x10;
    std::uint64_t nextSequence_ = 1;
    HWND desktop_ = nullptr;
    WindowDirectory* directory_ = nullptr;
    DesktopPainter desktopPainter_;
};

// Lower-case form of a class name, which the platform compares without case.
std::u16string FoldClassName(std::u16string_view name);
