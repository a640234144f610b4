// Worker threads through the framework's thread start, and the thread priorities of the device
// (0 time-critical to 7 idle, 3 normal).
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/system/Handle.h"
#include "platform/system/SystemTypes.h"

inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 0;
inline constexpr int THREAD_PRIORITY_HIGHEST = 1;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 2;
inline constexpr int THREAD_PRIORITY_NORMAL = 3;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = 4;
inline constexpr int THREAD_PRIORITY_LOWEST = 5;
inline constexpr int THREAD_PRIORITY_ABOVE_IDLE = 6;
inline constexpr int THREAD_PRIORITY_IDLE = 7;
inline constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;
inline constexpr DWORD CREATE_SUSPENDED = 0x00000004;

using AFX_THREADPROC = UINT (*)(LPVOID parameter);

// A started worker thread. m_hThread is a handle of the caller's: it stays valid after the thread
// has ended, until the caller closes it with CloseHandle; the object itself lives as long as the
// thread runs or that handle is open. The host cannot give a thread more than the normal
// priority; lower priorities are applied.
class CWinThread {
  public:
    CWinThread() = default;
    virtual ~CWinThread() = default;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    int GetThreadPriority() const;
    BOOL SetThreadPriority(int priority);
    DWORD ResumeThread();  // starts a thread made with CREATE_SUSPENDED; previous suspend count
    operator HANDLE() const { return m_hThread; }  // NOLINT: as the platform's

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
};

// Starts procedure(parameter) on a new thread. stackSize 0 takes the default size; creation
// flags 0 or CREATE_SUSPENDED. Null with the last error set when the thread cannot start
// (ERROR_INVALID_PARAMETER for a priority outside 0 to 7 or unknown flags).
CWinThread* AfxBeginThread(AFX_THREADPROC procedure, LPVOID parameter,
                           int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD createFlags = 0, LPSECURITY_ATTRIBUTES attributes = nullptr);

// The thread's result, or STILL_ACTIVE while it runs.
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
DWORD GetCurrentThreadId();
