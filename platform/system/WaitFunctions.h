// Waiting for events, threads and processes.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/system/Handle.h"
#include "platform/system/SystemTypes.h"

// WAIT_OBJECT_0, WAIT_TIMEOUT after timeoutMs (INFINITE: no limit), or WAIT_FAILED with
// ERROR_INVALID_HANDLE for a handle that cannot be waited for.
DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs);

// Waits for any of the count handles (1 to MAXIMUM_WAIT_OBJECTS) and answers WAIT_OBJECT_0 + the
// index of the one that ended the wait; when several are signalled, the lowest index is served
// first. With waitAll, waits until all are signalled at once and answers WAIT_OBJECT_0.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs);

// Suspends the calling thread.
void Sleep(DWORD milliseconds);
