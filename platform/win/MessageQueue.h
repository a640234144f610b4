// One thread's message queue: posted messages, sends waiting from other threads, pointer input
// and the quit request, with the waiting that the message loop and cross-thread sends need.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/win/WindowTypes.h"

class MessageQueue;

// A message sent from another thread. The receiver writes the result, then sets done under the
// sender's queue lock and wakes it.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    std::atomic<bool> done{false};
    std::shared_ptr<MessageQueue> sender;
};

struct PointerEvent {
    enum class Action { Down, Move, Up };
    Action action = Action::Move;
    POINT screen{};
};

class MessageQueue {
  public:
    // The calling thread's queue, made on first use; it ends with the thread, and sends still
    // waiting then complete with 0.
    static std::shared_ptr<MessageQueue> ForThisThread();

    explicit MessageQueue(std::thread::id thread) : thread_(thread) {}
    ~MessageQueue();

    std::thread::id Thread() const { return thread_; }
    bool IsCurrentThread() const { return thread_ == std::this_thread::get_id(); }

    // False when the thread has ended.
    bool Post(const MSG& msg);
    void PostQuit(int exitCode);
    bool PushSent(const std::shared_ptr<SentMessage>& sent);
    void PushPointer(const PointerEvent& event);
    // A window of this thread needs painting.
    void WakeForPaint();
    // Marks a send to this thread's sender as handled (called by the receiving thread).
    static void Complete(const std::shared_ptr<SentMessage>& sent, LRESULT result);

    // What is waiting, in the order the message loop takes it. Returns false when nothing is.
    enum class Item { None, Sent, Posted, Pointer, Quit };
    Item Take(std::shared_ptr<SentMessage>* sent, MSG* posted, PointerEvent* pointer, int* exitCode,
              bool peekOnly);
    // Only a waiting send, for a thread that waits in a send of its own.
    bool TakeSent(std::shared_ptr<SentMessage>* sent);
    bool PaintPending() const { return paintPending_.load(); }
    void ClearPaintPending() { paintPending_ = false; }

    // Blocks until something arrives (or, when given, until the send completes). While it
    // blocks the thread counts as idle.
    void Wait(const SentMessage* until = nullptr);
    // For test drivers: waits until the thread is idle with nothing pending; false on timeout.
    bool WaitIdle(std::chrono::milliseconds timeout);
    void MarkEnded();

  private:
    bool HasWorkLocked() const;

    const std::thread::id thread_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idleChanged_;
    std::deque<std::shared_ptr<SentMessage>> sent_;
    std::deque<MSG> posted_;
    std::deque<PointerEvent> pointer_;
    bool quit_ = false;
    int quitCode_ = 0;
    bool ended_ = false;
    bool idle_ = false;
    std::atomic<bool> paintPending_{false};
};
