// Kernel objects behind handles, and the one lock and condition under which every waitable
// object changes its state. Layers above (the window layer's message queues) may make their own
// waitable objects and wait on them together with events, threads and processes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "platform/base/WinTypes.h"
#include "platform/system/Handle.h"

namespace tavim::system {

class KernelObject {
  public:
    virtual ~KernelObject() = default;
};

// An object a thread can wait for. Both calls are made with the kernel lock held.
class Waitable : public KernelObject {
  public:
    virtual bool IsSignalled() const = 0;
    // The wait that was satisfied by this object takes it (an auto-reset event resets).
    virtual void Acquire() {}
};

class Kernel {
  public:
    static Kernel& Instance();

    // Every state change of a waitable object happens in change, under the kernel lock; the
    // waiters then look again.
    template <typename Change>
    void Signal(Change&& change) {
        {
            std::lock_guard lock(m_mutex);
            change();
        }
        m_changed.notify_all();
    }
    // Reads a waitable object's state under the kernel lock.
    template <typename Read>
    auto Inspect(Read&& read) {
        std::lock_guard lock(m_mutex);
        return read();
    }

    // Waits for any (the lowest index that is signalled wins) or all of the objects. Answers
    // the index of the object that satisfied the wait (0 when waitAll), or nothing at the time
    // limit (nullopt for no limit).
    std::optional<std::size_t> Wait(std::span<Waitable* const> objects, bool waitAll,
                                    std::optional<std::chrono::milliseconds> limit);

    // Handles: never reused while the process runs.
    HANDLE AddHandle(std::shared_ptr<KernelObject> object);
    std::shared_ptr<KernelObject> Lookup(HANDLE handle);
    template <typename T>
    std::shared_ptr<T> LookupAs(HANDLE handle) {
        return std::dynamic_pointer_cast<T>(Lookup(handle));
    }
    bool Close(HANDLE handle);

  private:
    Kernel() = default;
    struct Table;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::mutex m_tableMutex;
    std::unique_ptr<Table> m_table;
};

}  // namespace tavim::system
