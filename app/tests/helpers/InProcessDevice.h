// A device for tests that run Tavim's dialogs inside the test process: a temporary root with an
// empty storage folder, a program folder holding the stand-in backdrop, headless, no GPS, a fixed
// clock at UTC, and the device's shell windows visible to the process. Made once per process.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/device/Device.h"
#include "platform/runtime/DeviceWindowDirectory.h"
#include "platform/win/WindowManager.h"

namespace tavim::testing {

// The temporary folder: "device" is the device's root, "programs" its program folder.
inline std::filesystem::path MakeInProcessDevice(const char* name) {
    namespace fs = std::filesystem;
    std::string root = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    const char* made = mkdtemp(root.data());
    const fs::path base(made ? made : root);
    fs::create_directories(base / "programs");
    fs::create_directories(base / "device" / "storage" / "Windows");
    setenv("TAVIM_DEVICE_ROOT", (base / "device").c_str(), 1);
    setenv("TAVIM_DEVICE_PROGRAMS", (base / "programs").c_str(), 1);
    setenv("TAVIM_DEVICE_DISPLAY", "headless", 1);
    setenv("TAVIM_DEVICE_GPS", "none", 1);
    setenv("TAVIM_DEVICE_CLOCK", "2010-07-02T08:00:00Z", 1);
    setenv("TAVIM_DEVICE_TZ", "UTC", 1);
    // Kept for the whole run, as a device program keeps its own.
    static auto* directory =
        new tavim::device::DeviceWindowDirectory(tavim::device::Device::Current()->State());
    WindowManager::Instance().SetDirectory(directory);
    fs::copy_file(STAND_IN_BACKDROP, base / "programs" / "Pardel");
    return base;
}

}  // namespace tavim::testing
