// Programs of the device: started by their device path, waited for through their handle.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/system/Handle.h"
#include "platform/system/SystemTypes.h"

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;  // the program's main thread; signalled when the program ends
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// Starts the program at a device path in the device's program folder ("\Program Files\X.exe").
// The command line, when given, follows the program name as its arguments (with no program
// name, its first word names the program). Handle inheritance, creation flags, an environment
// and a current directory are not supported (FALSE, ERROR_NOT_SUPPORTED); startupInfo is
// ignored. FALSE with ERROR_FILE_NOT_FOUND (or the path's error) when there is no such program.
BOOL CreateProcess(LPCWSTR applicationName, LPWSTR commandLine,
                   LPSECURITY_ATTRIBUTES processAttributes, LPSECURITY_ATTRIBUTES threadAttributes,
                   BOOL inheritHandles, DWORD creationFlags, LPVOID environment,
                   LPCWSTR currentDirectory, LPVOID startupInfo,
                   LPPROCESS_INFORMATION processInformation);

// The program's exit code, or STILL_ACTIVE while it runs (a program ended by a signal answers
// 128 + the signal's number).
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);

// The device path of this process's program (every module handle, and null, names it). Copies
// at most size characters with the NUL; answers the length without the NUL, or size with
// ERROR_INSUFFICIENT_BUFFER when it was cut.
DWORD GetModuleFileName(HANDLE module, LPWSTR fileName, DWORD size);

DWORD GetCurrentProcessId();
