#include "platform/system/Thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/base/LastError.h"
#include "platform/system/KernelObject.h"

namespace {

using tavim::system::Kernel;

class ThreadObject : public tavim::system::Waitable,
                     public std::enable_shared_from_this<ThreadObject> {
  public:
    ThreadObject(AFX_THREADPROC procedure, LPVOID parameter, int priority, bool suspended)
        : m_procedure(procedure),
          m_parameter(parameter),
          m_priority(priority),
          m_started(!suspended) {}

    bool IsSignalled() const override { return m_ended; }

    CWinThread& Thread() { return m_thread; }

    // The new thread takes over the object's reference to itself and holds it until it ends.
    void KeepAliveForThread() { m_self = shared_from_this(); }
    void DropKeepAlive() { m_self.reset(); }

    static void* Run(void* raw) {
        const std::shared_ptr<ThreadObject> self =
            std::move(static_cast<ThreadObject*>(raw)->m_self);
        {
            std::unique_lock<std::mutex> gate(self->m_gateMutex);
            self->m_tid = static_cast<DWORD>(syscall(SYS_gettid));
            self->m_gate.notify_all();
            self->m_gate.wait(gate, [&] { return self->m_started; });
        }
        self->ApplyPriority(self->m_priority);
        const UINT result = self->m_procedure(self->m_parameter);
        Kernel::Instance().Signal([&] {
            self->m_exitCode = result;
            self->m_ended = true;
        });
        return nullptr;
    }

    DWORD Resume() {
        std::lock_guard lock(m_gateMutex);
        const DWORD previous = m_started ? 0 : 1;
        m_started = true;
        m_gate.notify_all();
        return previous;
    }

    // Waits until the thread has told its id.
    DWORD WaitForId() {
        std::unique_lock<std::mutex> gate(m_gateMutex);
        m_gate.wait(gate, [&] { return m_tid != 0; });
        return m_tid;
    }

    int Priority() {
        return Kernel::Instance().Inspect([&] { return m_priority; });
    }

    void SetPriority(int priority) {
        Kernel::Instance().Signal([&] { m_priority = priority; });
        if (!Kernel::Instance().Inspect([&] { return m_ended; })) {
            ApplyPriority(priority);
        }
    }

    bool ExitCode(DWORD& code) {
        return Kernel::Instance().Inspect([&] {
            code = m_ended ? m_exitCode : STILL_ACTIVE;
            return true;
        });
    }

  private:
    // Lower priorities lower the host thread's nice value; higher ones need privileges the
    // device does not have, so they run at the normal priority.
    void ApplyPriority(int priority) {
        const DWORD tid = WaitForId();
        const int base = getpriority(PRIO_PROCESS, 0);
        const int below = std::max(0, priority - THREAD_PRIORITY_NORMAL);
        setpriority(PRIO_PROCESS, static_cast<id_t>(tid), std::min(19, base + 3 * below));
    }

    AFX_THREADPROC m_procedure;
    LPVOID m_parameter;
    CWinThread m_thread;
    std::shared_ptr<ThreadObject> m_self;
    // Guarded by the kernel lock:
    int m_priority;
    DWORD m_exitCode = 0;
    bool m_ended = false;
    // Guarded by the gate mutex: the thread's id, and the start gate of a suspended thread.
    std::mutex m_gateMutex;
    std::condition_variable m_gate;
    DWORD m_tid = 0;
    bool m_started;
};

std::shared_ptr<ThreadObject> ObjectOf(const CWinThread& thread) {
    return Kernel::Instance().LookupAs<ThreadObject>(thread.m_hThread);
}

}  // namespace

int CWinThread::GetThreadPriority() const {
    const auto object = ObjectOf(*this);
    return object ? object->Priority() : THREAD_PRIORITY_ERROR_RETURN;
}

BOOL CWinThread::SetThreadPriority(int priority) {
    const auto object = ObjectOf(*this);
    if (!object || priority < THREAD_PRIORITY_TIME_CRITICAL || priority > THREAD_PRIORITY_IDLE) {
        SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    object->SetPriority(priority);
    return TRUE;
}

DWORD CWinThread::ResumeThread() {
    const auto object = ObjectOf(*this);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0xFFFFFFFFu;
    }
    return object->Resume();
}

CWinThread* AfxBeginThread(AFX_THREADPROC procedure, LPVOID parameter, int priority, UINT stackSize,
                           DWORD createFlags, LPSECURITY_ATTRIBUTES attributes) {
    if (procedure == nullptr || priority < THREAD_PRIORITY_TIME_CRITICAL ||
        priority > THREAD_PRIORITY_IDLE || (createFlags & ~CREATE_SUSPENDED) != 0 ||
        attributes != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_shared<ThreadObject>(procedure, parameter, priority,
                                                 (createFlags & CREATE_SUSPENDED) != 0);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (stackSize != 0) {
        const long page = sysconf(_SC_PAGESIZE);
        std::size_t size = std::max<std::size_t>(stackSize, PTHREAD_STACK_MIN);
        size = (size + page - 1) / page * page;
        pthread_attr_setstacksize(&attr, size);
    }
    CWinThread& thread = object->Thread();
    thread.m_hThread = Kernel::Instance().AddHandle(object);
    object->KeepAliveForThread();
    pthread_t id;
    const int error = pthread_create(&id, &attr, &ThreadObject::Run, object.get());
    pthread_attr_destroy(&attr);
    if (error != 0) {
        object->DropKeepAlive();
        Kernel::Instance().Close(thread.m_hThread);
        SetLastError(error == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    thread.m_nThreadID = object->WaitForId();  // the thread tells it first thing
    SetLastError(ERROR_SUCCESS);
    return &thread;
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
    const auto object = Kernel::Instance().LookupAs<ThreadObject>(thread);
    if (!object || exitCode == nullptr) {
        SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return object->ExitCode(*exitCode) ? TRUE : FALSE;
}

DWORD GetCurrentThreadId() {
    return static_cast<DWORD>(syscall(SYS_gettid));
}
