// A program the system tests start on their device:
//   system_child_helper exit N            ends with N
//   system_child_helper start-sibling X   starts "X.exe" from its own device directory, waits,
//                                         ends with 100 + its result (1 if it could not start)
//   system_child_helper mutex NAME        ends with 10 if NAME existed, 11 if not
//   system_child_helper power-off         switches the device off
//   system_child_helper open-files        ends with the number of its descriptors above 2
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/CString.h"
#include "platform/base/LastError.h"
#include "platform/system/NamedMutex.h"
#include "platform/system/Power.h"
#include "platform/system/Process.h"
#include "platform/system/WaitFunctions.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "exit" && argc == 3) {
        return std::atoi(argv[2]);
    }
    if (mode == "start-sibling" && argc == 3) {
        WCHAR own[260];
        GetModuleFileName(nullptr, own, 260);
        std::u16string path(own);
        if (const auto cut = path.rfind(u'\\'); cut != std::u16string::npos) {
            path.resize(cut);
        }
        path += u"\\" + Utf8ToUtf16(argv[2]) + u".exe";
        PROCESS_INFORMATION info{};
        if (!CreateProcess(path.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           nullptr, &info)) {
            std::fprintf(stderr, "cannot start %s: %u\n", Utf16ToUtf8(path).c_str(),
                         GetLastError());
            return 1;
        }
        WaitForSingleObject(info.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(info.hProcess, &code);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
        return 100 + static_cast<int>(code);
    }
    if (mode == "mutex" && argc == 3) {
        const HANDLE mutex = CreateMutex(nullptr, FALSE, Utf8ToUtf16(argv[2]).c_str());
        const bool existed = mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
        CloseHandle(mutex);
        return existed ? 10 : 11;
    }
    if (mode == "open-files") {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            count += std::stoi(entry.path().filename().string()) > 2 ? 1 : 0;
        }
        return count - 1;  // the directory's own descriptor
    }
    if (mode == "power-off") {
        return static_cast<int>(SetSystemPowerState(nullptr, POWER_STATE_OFF, POWER_FORCE));
    }
    return 2;
}
