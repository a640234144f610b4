/*
 * Holds the process's Device: its settings, a file system rooted in prepared storage, its own
 * program's device path and its persistent state, and answers clock and program-lookup queries.
 * Current builds one shared instance from environment settings on first use, under a mutex, and
 * ends the process with status 2 if that fails. SetCurrent replaces that instance for later
 * callers. The constructor's initializers read m_settings, so they rely on it being set up first.
 * Failure to prepare storage or to open the state file is reported as an unusable root that names
 * the root variable.
 */
#include "platform/device/Device.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/base/CString.h"
#include "platform/base/LastError.h"

namespace tavim::device {
namespace {

// Function-local statics, so the mutex and the slot are built on first use rather than depending
// on the order in which statics across files are initialized.
std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Device>& CurrentSlot() {
    static std::shared_ptr<Device> device;
    return device;
}

std::int64_t HostUtcMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Monotonic time, used only to measure how long has passed since a clock override was recorded;
// wall time comes from HostUtcMicros.
std::int64_t SteadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool IsExecutableFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path give false instead of throwing;
    // the file must also be executable by this process.
    return std::filesystem::is_regular_file(path, ec) && access(path.c_str(), X_OK) == 0;
}

std::filesystem::path OwnExecutable() {
    std::error_code ec;
    // On failure the error_code overload yields an empty path, which ProgramDevicePath turns into
    // the program folder plus "\.exe".
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

// Whether the root came from the variable or its default, the variable is the remedy.
DeviceSettingsError UnusableRoot(const DeviceSettings& settings, const std::exception& error) {
    // Gives a message of the form VARIABLE="root" cannot be used: ..., ending with the underlying
    // exception's text in parentheses.
    return DeviceSettingsError(std::string(kRootVariable) + "=\"" + settings.root.string() +
                               "\" cannot be used: expected a directory that the device can "
                               "create and write (" +
                               error.what() + ")");
}

std::filesystem::path PreparedStorage(const DeviceSettings& settings) {
    try {
        // Creates the Windows folder and any missing parents; folders that already exist are not
        // an error.
        std::filesystem::create_directories(settings.StorageRoot() / "Windows");
    } catch (const std::exception& error) {
        throw UnusableRoot(settings, error);
    }
    return settings.StorageRoot();
}

}  // namespace

Device::Device(DeviceSettings settings)
    : m_settings(std::move(settings)),
      m_files(PreparedStorage(m_settings)),
      m_programPath(ProgramDevicePath(OwnExecutable())) {
    try {
        m_state = std::make_unique<DeviceState>(m_settings.StateFile(), m_programPath);
    } catch (const std::exception& error) {
        throw UnusableRoot(m_settings, error);
    }
}

// The lock makes concurrent first calls build exactly one device; later calls return the same
// pointer. A settings failure prints to stderr and exits with 2, so callers never get null.
std::shared_ptr<Device> Device::Current() {
    std::lock_guard lock(CurrentMutex());
    auto& slot = CurrentSlot();
    if (!slot) {
        try {
            slot = std::make_shared<Device>(DeviceSettings::FromEnvironment());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "tavim device: %s\n", error.what());
            std::exit(2);
        }
    }
    return slot;
}

void Device::SetCurrent(std::shared_ptr<Device> device) {
    std::lock_guard lock(CurrentMutex());
    // Holders of the previous pointer keep that device alive until they release it.
    CurrentSlot() = std::move(device);
}

std::int64_t Device::NowUtcMicros() const {
    // A frozen override returns its stored time. Otherwise the stored time advances by the steady
    // time elapsed since it was set: stored 1,000,000, hostMicros 500, steady now 2,500 gives
    // 1,002,000.
    if (const auto set = m_state->GetClockOverride()) {
        return set->frozen ? set->utcMicros : set->utcMicros + (SteadyMicros() - set->hostMicros);
    }
    switch (m_settings.clock.mode) {
        case ClockSettings::Mode::fixed:
            // Settings hold whole seconds, so 90 becomes 90,000,000 microseconds.
            return m_settings.clock.fixedUtcSeconds * 1'000'000;
        case ClockSettings::Mode::offset:
            return HostUtcMicros() +
                   std::chrono::duration_cast<std::chrono::microseconds>(m_settings.clock.offset)
                       .count();
        case ClockSettings::Mode::host:
            break;
    }
    return HostUtcMicros();
}

std::optional<std::filesystem::path> Device::FindProgram(std::u16string_view devicePath,
                                                         DWORD* error) const {
    auto fail = [error](DWORD code) -> std::optional<std::filesystem::path> {
        if (error) {
            *error = code;
        }
        return std::nullopt;
    };
    DWORD pathError = ERROR_SUCCESS;
    const auto normalized = DeviceFileSystem::Normalize(devicePath, &pathError);
    if (!normalized) {
        return fail(pathError);
    }
    const std::u16string_view path = *normalized;
    // The size check requires at least one character after the separator, so the bare folder or
    // folder plus backslash is rejected before indexing.
    if (path.size() <= kProgramFolder.size() + 1 ||
        !DeviceNamesEqual(path.substr(0, kProgramFolder.size()), kProgramFolder) ||
        path[kProgramFolder.size()] != u'\\') {
        return fail(ERROR_FILE_NOT_FOUND);
    }
    std::u16string_view name = path.substr(kProgramFolder.size() + 1);
    if (name.find(u'\\') != std::u16string_view::npos) {
        return fail(ERROR_FILE_NOT_FOUND);  // the program folder has no subfolders
    }
    // A name of just ".exe" is kept as is rather than stripped to empty.
    if (name.size() > 4 && DeviceNamesEqual(name.substr(name.size() - 4), u".exe")) {
        name.remove_suffix(4);
    }
    for (const auto& dir : m_settings.programDirs) {
        std::error_code ec;
        // If a directory can't be opened, the error_code constructor yields an empty range, so
        // that directory is skipped and the scan goes on to the next.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            std::u16string candidate = Utf8ToUtf16(entry.path().filename().string());
            if (candidate.size() > 4 &&
                DeviceNamesEqual(std::u16string_view(candidate).substr(candidate.size() - 4),
                                 u".exe")) {
                candidate.resize(candidate.size() - 4);
            }
            if (DeviceNamesEqual(candidate, name) && IsExecutableFile(entry.path())) {
                if (error) {
                    *error = ERROR_SUCCESS;
                }
                return entry.path();
            }
        }
    }
    return fail(ERROR_FILE_NOT_FOUND);
}

// Appends .exe unless the host name already ends in it: "tavim" becomes the program folder plus
// "\tavim.exe", while "run.exe" is kept and "abc" becomes "abc.exe".
std::u16string Device::ProgramDevicePath(const std::filesystem::path& hostExecutable) {
    std::u16string name = Utf8ToUtf16(hostExecutable.filename().string());
    if (name.size() < 4 ||
        !DeviceNamesEqual(std::u16string_view(name).substr(name.size() - 4), u".exe")) {
        name += u".exe";
    }
    return std::u16string(kProgramFolder) + u"\\" + name;
}

}  // namespace tavim::device
