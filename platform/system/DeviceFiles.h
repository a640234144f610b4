// Files of the device for the standard library's file streams:
//   std::ifstream in(DeviceFile(u"\\Windows\\data.bin"), std::ios::binary);
#pragma once

#include <filesystem>
#include <string_view>

namespace tavim::system {

// The host file below the device's storage root; an empty path (which no stream opens) for a
// device path that is not valid or would lead outside the storage.
std::filesystem::path DeviceFile(std::u16string_view devicePath);

}  // namespace tavim::system
