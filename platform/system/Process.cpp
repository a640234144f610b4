#include "platform/system/Process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/LastError.h"
#include "platform/base/Unsupported.h"
#include "platform/device/Device.h"
#include "platform/system/KernelObject.h"

extern char** environ;

namespace {

using tavim::system::Kernel;

class ProcessObject : public tavim::system::Waitable {
  public:
    bool IsSignalled() const override { return m_ended; }
    void End(DWORD code) {
        Kernel::Instance().Signal([&] {
            m_exitCode = code;
            m_ended = true;
        });
    }
    DWORD ExitCode() {
        return Kernel::Instance().Inspect([&] { return m_ended ? m_exitCode : STILL_ACTIVE; });
    }

  private:
    DWORD m_exitCode = 0;  // guarded by the kernel lock
    bool m_ended = false;
};

// A program's main thread: ends with its program.
class ProcessThreadObject : public tavim::system::Waitable {
  public:
    explicit ProcessThreadObject(std::shared_ptr<ProcessObject> process)
        : m_process(std::move(process)) {}
    bool IsSignalled() const override { return m_process->IsSignalled(); }

  private:
    std::shared_ptr<ProcessObject> m_process;
};

// Words of a command line: blanks separate, double quotes group.
std::vector<std::string> SplitCommandLine(std::u16string_view line) {
    std::vector<std::string> words;
    std::u16string word;
    bool quoted = false;
    bool inWord = false;
    for (char16_t c : line) {
        if (c == u'"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == u' ' || c == u'\t') && !quoted) {
            if (inWord) {
                words.push_back(Utf16ToUtf8(word));
                word.clear();
                inWord = false;
            }
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(Utf16ToUtf8(word));
    }
    return words;
}

DWORD ErrorFromErrno(int error) {
    switch (error) {
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case EACCES:
        case EPERM:
            return ERROR_ACCESS_DENIED;
        case ENOEXEC:
            return ERROR_BAD_FORMAT;
        case ENOMEM:
        case EAGAIN:
            return ERROR_NOT_ENOUGH_MEMORY;
        default:
            return ERROR_INVALID_FUNCTION;
    }
}

// The child runs on the same device: the same root and the same program folder.
std::vector<std::string> ChildEnvironment(const tavim::device::Device& device) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (!text.starts_with(std::string(tavim::device::kRootVariable) + "=") &&
            !text.starts_with(std::string(tavim::device::kProgramsVariable) + "=")) {
            env.emplace_back(text);
        }
    }
    env.push_back(std::string(tavim::device::kRootVariable) + "=" +
                  device.Settings().root.string());
    std::string programs;
    for (const auto& dir : device.Settings().programDirs) {
        programs += (programs.empty() ? "" : ":") + dir.string();
    }
    env.push_back(std::string(tavim::device::kProgramsVariable) + "=" + programs);
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

BOOL CreateProcess(LPCWSTR applicationName, LPWSTR commandLine,
                   LPSECURITY_ATTRIBUTES processAttributes, LPSECURITY_ATTRIBUTES threadAttributes,
                   BOOL inheritHandles, DWORD creationFlags, LPVOID environment,
                   LPCWSTR currentDirectory, LPVOID startupInfo,
                   LPPROCESS_INFORMATION processInformation) {
    (void)startupInfo;
    if (processAttributes != nullptr || threadAttributes != nullptr || inheritHandles != FALSE ||
        creationFlags != 0 || environment != nullptr || currentDirectory != nullptr) {
        ReportUnsupported(
            "CreateProcess with security attributes, inherited handles, creation flags, an "
            "environment or a current directory",
            "the call fails");
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    std::vector<std::string> words =
        commandLine != nullptr ? SplitCommandLine(commandLine) : std::vector<std::string>{};
    std::u16string program;
    if (applicationName != nullptr) {
        program = applicationName;
    } else if (!words.empty()) {
        program = Utf8ToUtf16(words.front());
        words.erase(words.begin());
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto device = tavim::device::Device::Current();
    DWORD error = ERROR_SUCCESS;
    const auto executable = device->FindProgram(program, &error);
    if (!executable) {
        SetLastError(error);
        return FALSE;
    }
    std::vector<std::string> args = {executable->string()};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<std::string> env = ChildEnvironment(*device);
    auto argv = Pointers(args);
    auto envp = Pointers(env);
    // No handle is inherited: the child gets only the standard streams.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int spawnError =
        posix_spawn(&pid, executable->c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawnError != 0) {
        SetLastError(ErrorFromErrno(spawnError));
        return FALSE;
    }
    auto process = std::make_shared<ProcessObject>();
    // One reaper per child: it waits for the end and signals the handle's object.
    std::thread([pid, process] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const DWORD code = WIFEXITED(status)     ? static_cast<DWORD>(WEXITSTATUS(status))
                           : WIFSIGNALED(status) ? 128u + static_cast<DWORD>(WTERMSIG(status))
                                                 : 1u;
        process->End(code);
    }).detach();
    PROCESS_INFORMATION info{};
    info.hProcess = Kernel::Instance().AddHandle(process);
    info.hThread = Kernel::Instance().AddHandle(std::make_shared<ProcessThreadObject>(process));
    info.dwProcessId = static_cast<DWORD>(pid);
    info.dwThreadId = static_cast<DWORD>(pid);
    if (processInformation != nullptr) {
        *processInformation = info;
    } else {
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
    const auto object = Kernel::Instance().LookupAs<ProcessObject>(process);
    if (!object || exitCode == nullptr) {
        SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *exitCode = object->ExitCode();
    return TRUE;
}

DWORD GetModuleFileName(HANDLE module, LPWSTR fileName, DWORD size) {
    (void)module;
    const auto device = tavim::device::Device::Current();
    const std::u16string& path = device->ProgramPath();
    if (fileName == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (path.size() + 1 > size) {
        std::copy_n(path.data(), size - 1, fileName);
        fileName[size - 1] = u'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::copy(path.begin(), path.end(), fileName);
    fileName[path.size()] = u'\0';
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}
