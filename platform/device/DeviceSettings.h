// The device's settings: read once from the environment variables TAVIM_DEVICE_*, with defaults
// for a person at a desktop. Every process of one device reads the same variables (a started
// program inherits them), so all of them see the same device.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavim::device {

// A setting that cannot be used; what() names the variable, the value and what it expects.
class DeviceSettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class Orientation { portrait, landscape };

// The screen as the programs see it; its orientation follows from its shape (a square one is
// portrait).
struct ScreenSettings {
    int width = 240;   // pixels
    int height = 320;  // pixels
    int Width() const { return width; }
    int Height() const { return height; }
    Orientation GetOrientation() const {
        return width > height ? Orientation::landscape : Orientation::portrait;
    }
};

struct ClockSettings {
    enum class Mode { host, fixed, offset };
    Mode mode = Mode::host;
    std::int64_t fixedUtcSeconds = 0;  // seconds since 1970-01-01 UTC (fixed)
    std::chrono::seconds offset{0};    // added to the host clock (offset)
};

struct GpsSettings {
    enum class Source { gpsd, nmea, none };
    Source source = Source::gpsd;
    bool explicitlySet = false;  // false: gpsd is used only when it answers
    std::string host = "127.0.0.1";
    std::string port = "2947";
    std::filesystem::path nmeaFile;
};

enum class DisplayKind { window, headless };

struct DeviceSettings {
    std::filesystem::path root;  // the device's own directory (absolute)
    ScreenSettings screen;
    int dpi = 96;
    ClockSettings clock;
    std::string timeZone;  // a zone name such as "Asia/Tehran" or "UTC"; empty: the host's zone
    GpsSettings gps;
    DisplayKind display = DisplayKind::headless;
    // Host directories whose executables form the device's program folder, in search order.
    std::vector<std::filesystem::path> programDirs;
    // A device script that the program runs (empty: none). Only the program started with it
    // runs it: the programs it starts do not inherit it.
    std::filesystem::path script;

    // The storage that device paths map into, and the shared state file: both below root.
    std::filesystem::path StorageRoot() const { return root / "storage"; }
    std::filesystem::path StateFile() const { return root / "state"; }

    // Reads the settings through lookup (the environment by default). Throws DeviceSettingsError.
    using Lookup = std::function<std::optional<std::string>(const char* name)>;
    static DeviceSettings FromEnvironment();
    static DeviceSettings Parse(const Lookup& lookup);
};

// The variables' names, for programs that pass the device on.
inline constexpr const char* kRootVariable = "TAVIM_DEVICE_ROOT";
inline constexpr const char* kScreenVariable = "TAVIM_DEVICE_SCREEN";
inline constexpr const char* kDpiVariable = "TAVIM_DEVICE_DPI";
inline constexpr const char* kClockVariable = "TAVIM_DEVICE_CLOCK";
inline constexpr const char* kTimeZoneVariable = "TAVIM_DEVICE_TZ";
inline constexpr const char* kGpsVariable = "TAVIM_DEVICE_GPS";
inline constexpr const char* kDisplayVariable = "TAVIM_DEVICE_DISPLAY";
inline constexpr const char* kProgramsVariable = "TAVIM_DEVICE_PROGRAMS";
inline constexpr const char* kScriptVariable = "TAVIM_DEVICE_SCRIPT";

}  // namespace tavim::device
