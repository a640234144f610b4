#include "platform/win/MessageQueue.h"

namespace {

// How long a waiting thread polls before it sleeps.
constexpr auto kSpin = std::chrono::microseconds(50);

// A moment's pause inside a polling loop, easier on the other hardware thread than a yield.
void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    for (int i = 0; i < 16; ++i) {
        __builtin_ia32_pause();
    }
#else
    std::this_thread::yield();
#endif
}

struct ThreadQueueHolder {
    std::shared_ptr<MessageQueue> queue;
    ~ThreadQueueHolder() {
        if (queue) {
            queue->MarkEnded();
        }
    }
};

}  // namespace

std::shared_ptr<MessageQueue> MessageQueue::ForThisThread() {
    thread_local ThreadQueueHolder holder;
    if (!holder.queue) {
        holder.queue = std::make_shared<MessageQueue>(std::this_thread::get_id());
    }
    return holder.queue;
}

MessageQueue::~MessageQueue() {
    MarkEnded();
}

void MessageQueue::MarkEnded() {
    std::deque<std::shared_ptr<SentMessage>> orphans;
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
        orphans.swap(sent_);
        idle_ = false;
    }
    idleChanged_.notify_all();
    for (auto& s : orphans) {
        Complete(s, 0);
    }
}

bool MessageQueue::Post(const MSG& msg) {
    {
        std::lock_guard lock(mutex_);
        if (ended_) {
            return false;
        }
        posted_.push_back(msg);
        idle_ = false;
    }
    wake_.notify_all();
    return true;
}

void MessageQueue::PostQuit(int exitCode) {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        quitCode_ = exitCode;
        idle_ = false;
    }
    wake_.notify_all();
}

bool MessageQueue::PushSent(const std::shared_ptr<SentMessage>& sent) {
    {
        std::lock_guard lock(mutex_);
        if (ended_) {
            return false;
        }
        sent_.push_back(sent);
        idle_ = false;
    }
    wake_.notify_all();
    return true;
}

void MessageQueue::PushPointer(const PointerEvent& event) {
    {
        std::lock_guard lock(mutex_);
        pointer_.push_back(event);
        idle_ = false;
    }
    wake_.notify_all();
}

void MessageQueue::WakeForPaint() {
    {
        std::lock_guard lock(mutex_);
        paintPending_ = true;
        idle_ = false;
    }
    wake_.notify_all();
}

void MessageQueue::Complete(const std::shared_ptr<SentMessage>& sent, LRESULT result) {
    sent->result = result;
    if (!sent->sender) {
        sent->done = true;
        return;
    }
    {
        std::lock_guard lock(sent->sender->mutex_);
        sent->done = true;
    }
    sent->sender->wake_.notify_all();
}

bool MessageQueue::HasWorkLocked() const {
    return !sent_.empty() || !posted_.empty() || !pointer_.empty() || quit_ || paintPending_;
}

MessageQueue::Item MessageQueue::Take(std::shared_ptr<SentMessage>* sent, MSG* posted,
                                      PointerEvent* pointer, int* exitCode, bool peekOnly) {
    std::lock_guard lock(mutex_);
    if (!sent_.empty()) {
        *sent = sent_.front();
        sent_.pop_front();
        return Item::Sent;
    }
    if (!posted_.empty()) {
        *posted = posted_.front();
        if (!peekOnly) {
            posted_.pop_front();
        }
        return Item::Posted;
    }
    if (!pointer_.empty()) {
        *pointer = pointer_.front();
        if (!peekOnly) {
            pointer_.pop_front();
        }
        return Item::Pointer;
    }
    if (quit_) {
        *exitCode = quitCode_;
        if (!peekOnly) {
            quit_ = false;
        }
        return Item::Quit;
    }
    return Item::None;
}

bool MessageQueue::TakeSent(std::shared_ptr<SentMessage>* sent) {
    std::lock_guard lock(mutex_);
    if (sent_.empty()) {
        return false;
    }
    *sent = sent_.front();
    sent_.pop_front();
    return true;
}

void MessageQueue::Wait(const SentMessage* until) {
    if (until) {
        // A short spin first: most answers come back within microseconds, and sleeping on the
        // condition costs more than that.
        const auto spinEnd = std::chrono::steady_clock::now() + kSpin;
        for (unsigned n = 0;; ++n) {
            if (until->done.load(std::memory_order_acquire)) {
                return;
            }
            if (n % 8 == 7) {
                std::unique_lock lock(mutex_, std::try_to_lock);
                if (lock.owns_lock() && !sent_.empty()) {
                    return;
                }
                if (std::chrono::steady_clock::now() >= spinEnd) {
                    break;
                }
            }
            Relax();
        }
    }
    if (!until) {
        // The same short spin before going idle: an answer to a send of another thread is
        // often only microseconds away, and waking a sleeping thread costs far more.
        const auto spinEnd = std::chrono::steady_clock::now() + kSpin;
        for (unsigned n = 0;; ++n) {
            {
                std::unique_lock lock(mutex_, std::try_to_lock);
                if (lock.owns_lock() && HasWorkLocked()) {
                    return;
                }
            }
            if (n % 8 == 7 && std::chrono::steady_clock::now() >= spinEnd) {
                break;
            }
            Relax();
        }
    }
    std::unique_lock lock(mutex_);
    if (until ? (until->done || !sent_.empty()) : HasWorkLocked()) {
        return;
    }
    idle_ = !until;
    if (idle_) {
        idleChanged_.notify_all();
    }
    wake_.wait(lock, [&] { return until ? (until->done || !sent_.empty()) : HasWorkLocked(); });
    idle_ = false;
}

bool MessageQueue::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return idleChanged_.wait_for(lock, timeout,
                                 [&] { return ended_ || (idle_ && !HasWorkLocked()); });
}
