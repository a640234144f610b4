#include "platform/system/KernelObject.h"

#include <cstdio>
#include <new>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/base/LastError.h"

namespace tavim::system {

struct Kernel::Table {
    std::uintptr_t next = 0x1000;
    std::unordered_map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
};

Kernel& Kernel::Instance() {
    // Never destroyed: threads that outlive main (a reaper, a worker) may still signal during the
    // process's exit.
    alignas(Kernel) static unsigned char storage[sizeof(Kernel)];
    static Kernel* const kernel = new (storage) Kernel();
    return *kernel;
}

std::optional<std::size_t> Kernel::Wait(std::span<Waitable* const> objects, bool waitAll,
                                        std::optional<std::chrono::milliseconds> limit) {
    const bool limited = limit.has_value();
    const auto deadline =
        std::chrono::steady_clock::now() + limit.value_or(std::chrono::milliseconds(0));
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (waitAll) {
            bool all = true;
            for (Waitable* object : objects) {
                all = all && object->IsSignalled();
            }
            if (all) {
                for (Waitable* object : objects) {
                    object->Acquire();
                }
                return 0;
            }
        } else {
            for (std::size_t i = 0; i < objects.size(); ++i) {
                if (objects[i]->IsSignalled()) {
                    objects[i]->Acquire();
                    return i;
                }
            }
        }
        if (!limited) {
            m_changed.wait(lock);
        } else if (m_changed.wait_until(lock, deadline) == std::cv_status::timeout &&
                   std::chrono::steady_clock::now() >= deadline) {
            // One last look: a change may have come with the time limit.
            for (std::size_t i = 0; i < objects.size() && !waitAll; ++i) {
                if (objects[i]->IsSignalled()) {
                    objects[i]->Acquire();
                    return i;
                }
            }
            return std::nullopt;
        }
    }
}

HANDLE Kernel::AddHandle(std::shared_ptr<KernelObject> object) {
    std::lock_guard lock(m_tableMutex);
    if (!m_table) {
        m_table = std::make_unique<Table>();
    }
    const std::uintptr_t value = m_table->next;
    m_table->next += 4;
    m_table->objects.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> Kernel::Lookup(HANDLE handle) {
    std::lock_guard lock(m_tableMutex);
    if (!m_table) {
        return nullptr;
    }
    const auto it = m_table->objects.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == m_table->objects.end() ? nullptr : it->second;
}

bool Kernel::Close(HANDLE handle) {
    std::shared_ptr<KernelObject> last;  // destroyed outside the table's lock
    std::lock_guard lock(m_tableMutex);
    if (!m_table) {
        return false;
    }
    const auto it = m_table->objects.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == m_table->objects.end()) {
        return false;
    }
    last = std::move(it->second);
    m_table->objects.erase(it);
    return true;
}

}  // namespace tavim::system

BOOL CloseHandle(HANDLE handle) {
    if (!tavim::system::Kernel::Instance().Close(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
