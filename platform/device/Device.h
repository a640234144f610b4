// The device as one process sees it: its settings, its storage, its clock, its program folder and
// the state it shares with the other processes of the device.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/device/DeviceFileSystem.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/DeviceState.h"

namespace tavim::device {

// Where the device keeps its programs: "\Program Files\NAME.exe" is the executable NAME (or
// NAME.exe) found in the settings' program directories, the program's own directory first.
inline constexpr std::u16string_view kProgramFolder = u"\\Program Files";

class Device {
  public:
    // Creates the root's folders (the storage with its "\Windows" folder) and attaches to the
    // shared state. Throws std::system_error when the root cannot be used.
    explicit Device(DeviceSettings settings);

    // The device of this process: made from the environment at first use. Settings that cannot
    // be used end the process with a message on standard error.
    static std::shared_ptr<Device> Current();
    // Replaces the device of this process (tests, a device's own start-up).
    static void SetCurrent(std::shared_ptr<Device> device);

    const DeviceSettings& Settings() const { return m_settings; }
    const DeviceFileSystem& Files() const { return m_files; }
    DeviceState& State() { return *m_state; }

    // The device clock: microseconds since 1970-01-01 UTC.
    std::int64_t NowUtcMicros() const;

    // The device path of this process's program ("\Program Files\Tavim.exe").
    const std::u16string& ProgramPath() const { return m_programPath; }
    // The host executable of a program's device path; nothing with *error ERROR_FILE_NOT_FOUND
    // (or the path's own error) when no program of that name is in the program folder.
    std::optional<std::filesystem::path> FindProgram(std::u16string_view devicePath,
                                                     DWORD* error = nullptr) const;
    // The device path of a host executable in the program folder.
    static std::u16string ProgramDevicePath(const std::filesystem::path& hostExecutable);

  private:
    DeviceSettings m_settings;
    DeviceFileSystem m_files;
    std::u16string m_programPath;
    std::unique_ptr<DeviceState> m_state;
};

}  // namespace tavim::device
