// Drives the device's windows from tests: taps and drags at points or on controls, waits until
// the user-interface thread is idle, takes snapshots of the screen and dumps the window tree.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/win/MessageQueue.h"
#include "platform/win/WindowTypes.h"

// A user-interface thread for tests: runs the function (typically a modal dialog) on its own
// thread, whose queue the driver then waits on.
class UiThread {
  public:
    explicit UiThread(std::function<void()> body);
    ~UiThread();  // ends the thread's loops if still running, and joins
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;
    std::shared_ptr<MessageQueue> Queue() const { return queue_; }
    // Waits for the body to return; false on timeout.
    bool Join(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  private:
    std::shared_ptr<MessageQueue> queue_;
    std::future<void> done_;
    std::thread thread_;
};

class TestDriver {
  public:
    // Without a queue the calling thread is the user-interface thread, and waiting pumps its
    // messages.
    explicit TestDriver(std::shared_ptr<MessageQueue> ui = nullptr) : ui_(std::move(ui)) {}

    // True once every message is handled and every window painted.
    bool WaitForIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    void Press(POINT screen);
    void Move(POINT screen);
    void Release(POINT screen);
    void Tap(POINT screen);
    void Drag(POINT from, POINT to, int steps = 5);
    // Taps the visible control with the id (searching every window, topmost first) where a tap
    // reaches it (see TapPoint.h). False when there is none or no point of it shows, with why
    // in failure: "control 1193 lies below the screen; drag the page first".
    bool TapControl(int id, std::string* failure = nullptr);
    // Picks an entry of the combo box with the id as a user does: a tap opens the list, the list
    // scrolls to the entry, a tap picks it. False when there is no such box or entry, or a tap
    // cannot reach it, with why in failure.
    bool PickComboEntry(int id, int index, std::string* failure = nullptr);
    // The screen point where a tap reaches tab item index of the tab control with the id (its
    // centre when that shows); nothing when there is no such control or item, or no point of
    // the item shows, with why in failure.
    std::optional<POINT> TabItemPoint(int id, int index, std::string* failure = nullptr) const;
    // The visible control with the id; null when there is none, with why in failure ("no
    // visible control 42", "control 42 is hidden").
    HWND FindControl(int id, std::string* failure = nullptr) const;
    // Screen coordinates of a window's centre.
    static POINT CentreOf(HWND window);

    COLORREF Pixel(int x, int y) const;
    bool Snapshot(const std::string& path, std::string* error = nullptr) const;
    // The window tree as JSON, top-level windows from the bottom up: for each window its class,
    // id, text, rect (screen left, top, right, bottom), visible, enabled, checked (buttons with
    // a check state), selection (combo boxes, tab controls), items (tab controls: each item's
    // text and rect) and children (from the bottom up).
    std::string DumpTree() const;

  private:
    std::shared_ptr<MessageQueue> ui_;
};
