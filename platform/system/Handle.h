// Handles of kernel objects (events, threads, processes, mutexes).
#pragma once

#include "platform/base/WinTypes.h"

// Closes any handle; FALSE with ERROR_INVALID_HANDLE for one that is not open. The object lives
// on while another handle, a wait or (for a thread) its own run still uses it.
BOOL CloseHandle(HANDLE handle);
