// Device paths ("\Windows\data.bin") and the host files below the storage root that hold them.
// Device paths are absolute (a path without a leading separator counts from the root too),
// "\" and "/" both separate, letter case does not tell names apart (ASCII letters) but is kept
// when a file is created, and ".." never climbs above the root. A symbolic link below the root
// that points outside it is refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

namespace tavim::device {

inline constexpr std::size_t kMaxDevicePath = 260;  // characters with the terminating NUL

class DeviceFileSystem {
  public:
    explicit DeviceFileSystem(std::filesystem::path storageRoot);

    const std::filesystem::path& Root() const { return m_root; }

    // The path in its plain form ("\Windows\data.bin"; "\" for the root), or nothing with
    // *error ERROR_INVALID_NAME (characters a name cannot hold, broken UTF-16) or
    // ERROR_FILENAME_EXCED_RANGE (too long).
    static std::optional<std::u16string> Normalize(std::u16string_view devicePath,
                                                   DWORD* error = nullptr);

    // The host file of a device path (it need not exist). Existing names are matched without
    // regard to case. Nothing, with *error set, when the path is not valid or would lead outside
    // the storage root (ERROR_ACCESS_DENIED).
    std::optional<std::filesystem::path> HostPath(std::u16string_view devicePath,
                                                  DWORD* error = nullptr) const;

  private:
    std::filesystem::path m_root;  // canonical
};

// Case-insensitive comparison of device names (ASCII letters fold).
bool DeviceNamesEqual(std::u16string_view a, std::u16string_view b);

}  // namespace tavim::device
