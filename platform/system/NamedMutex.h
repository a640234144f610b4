// Named mutexes shared by every process of the device. A name exists while some process holds a
// handle to it; CreateMutex of an existing name answers a handle too and sets the last error to
// ERROR_ALREADY_EXISTS (the single-instance test). Ownership across processes is not kept: the
// handles are not waitable.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/system/Handle.h"
#include "platform/system/SystemTypes.h"

// An unnamed mutex lives in this process only. Null with ERROR_INVALID_NAME for a name longer
// than 259 characters, ERROR_OUTOFMEMORY when the device's table is full.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name);
