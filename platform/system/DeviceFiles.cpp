#include "platform/system/DeviceFiles.h"

#include "platform/device/Device.h"

namespace tavim::system {

std::filesystem::path DeviceFile(std::u16string_view devicePath) {
    return tavim::device::Device::Current()
        ->Files()
        .HostPath(devicePath)
        .value_or(std::filesystem::path());
}

}  // namespace tavim::system
