// The state that every process of one device shares: the shell windows' flags, the table of
// top-level windows (so that a window can be found by its class from any process), the power
// state, the named mutexes and a clock set on the device. It lives in a small memory-mapped file
// under the device root. Every access holds a lock on that file (the kernel drops the lock of a
// process that dies); entries of processes that have ended are dropped whenever the table is
// used, and when no process of the device is left the next one boots the device afresh (shell
// windows shown and enabled, power on, no windows, no mutexes, the clock as set).
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

namespace tavim::device {

struct SharedLayout;

// The device's three shell windows, in the order in which the programs hide and show them.
enum class ShellWindow { sipButton = 0, menuBar = 1, taskBar = 2 };
inline constexpr int kShellWindowCount = 3;

// Their classes (platform/base/ShellClassNames.h).
const char16_t* ShellWindowClass(ShellWindow window);
std::optional<ShellWindow> ShellWindowFromClass(std::u16string_view className);

struct ShellWindowFlags {
    bool visible = true;
    bool enabled = true;
};

// Flags of a top-level window, as the window layer reports them.
enum TopLevelFlags : std::uint32_t {
    kWindowVisible = 1u << 0,
    kWindowOwned = 1u << 1,  // has an owner window
    kWindowChild = 1u << 2,
    kWindowToolWindow = 1u << 3,
};

struct TopLevelWindow {
    std::uint64_t id = 0;        // unique on the device for its whole life
    int processId = 0;           // the host process that made it
    std::u16string className;    // at most kMaxClassName characters
    std::u16string programPath;  // the device path of that process's program
    std::uint32_t flags = 0;     // TopLevelFlags
};

inline constexpr std::size_t kMaxClassName = 63;
inline constexpr std::size_t kMaxMutexName = 259;

// A clock set on the device (by a script): device time = utcMicros, plus the host time elapsed
// since hostMicros unless frozen.
struct ClockOverride {
    std::int64_t utcMicros = 0;
    std::int64_t hostMicros = 0;  // steady host clock when it was set
    bool frozen = true;
};

class DeviceState {
  public:
    // Maps (creating when needed) the state file and attaches the calling process, whose
    // program has the device path programPath. Throws std::system_error when the file cannot
    // be used.
    DeviceState(const std::filesystem::path& stateFile, std::u16string_view programPath);
    ~DeviceState();  // detaches: the process's windows and mutex references go
    DeviceState(const DeviceState&) = delete;
    DeviceState& operator=(const DeviceState&) = delete;

    std::uint64_t BootCount() const;   // how many times the device has booted
    std::uint64_t Generation() const;  // grows with every change of the shared state

    ShellWindowFlags GetShellWindow(ShellWindow window) const;
    void SetShellWindowVisible(ShellWindow window, bool visible);
    void SetShellWindowEnabled(ShellWindow window, bool enabled);

    // Adds a window of the calling process; nothing when the table is full or the class name
    // is empty or too long.
    std::optional<std::uint64_t> AddTopLevelWindow(std::u16string_view className,
                                                   std::uint32_t flags);
    void UpdateTopLevelWindow(std::uint64_t id, std::uint32_t flags);
    void RemoveTopLevelWindow(std::uint64_t id);
    // The live windows of that class (case-insensitive), or all when className is empty, in
    // the order they were added.
    std::vector<TopLevelWindow> FindTopLevelWindows(std::u16string_view className = {}) const;
    // Asks the window's process to bring it to the front; that process takes the count.
    void RequestActivation(std::uint64_t id);
    std::uint32_t TakeActivationRequests(std::uint64_t id);

    DWORD GetPowerState() const;  // POWER_STATE_* flags
    void SetPowerState(DWORD state);

    // Named mutexes exist while a live process holds a reference. Open adds one reference of
    // the calling process and tells whether the name existed already (names compare without
    // regard to case). False when the table is full or the name too long.
    bool OpenNamedMutex(std::u16string_view name, bool& alreadyExisted);
    void CloseNamedMutex(std::u16string_view name);

    std::optional<ClockOverride> GetClockOverride() const;
    void SetClockOverride(std::optional<ClockOverride> clock);

  private:
    class Lock;
    void Attach(std::u16string_view programPath);
    void CollectDead() const;
    void Boot();

    int m_fd = -1;
    SharedLayout* m_shared = nullptr;
    std::uint64_t m_attachId = 0;
    mutable std::mutex m_mutex;  // threads of this process; the file lock serves processes
};

// Whether a host process still runs (not ended, not a zombie), and its start time.
bool ProcessAlive(int pid, std::uint64_t startTicks);
std::uint64_t ProcessStartTicks(int pid);  // 0 when the process does not exist

}  // namespace tavim::device
