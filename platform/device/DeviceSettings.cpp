#include "platform/device/DeviceSettings.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/base/CivilTime.h"

namespace tavim::device {
namespace {

[[noreturn]] void Fail(const char* variable, std::string_view value, const std::string& expected) {
    throw DeviceSettingsError(std::string(variable) + "=\"" + std::string(value) +
                              "\" cannot be used: expected " + std::string(expected));
}

bool ParseInt(std::string_view text, long long& value) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

bool ParseIntIn(std::string_view text, long long low, long long high, int& out) {
    long long value = 0;
    if (!ParseInt(text, value) || value < low || value > high) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::filesystem::path DefaultRoot(const DeviceSettings::Lookup& lookup) {
    if (auto data = lookup("XDG_DATA_HOME"); data && !data->empty() && data->front() == '/') {
        return std::filesystem::path(*data) / "tavim-device";
    }
    if (auto home = lookup("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "share" / "tavim-device";
    }
    throw DeviceSettingsError(std::string(kRootVariable) +
                              " is not set and neither XDG_DATA_HOME nor HOME names a directory");
}

ScreenSettings ParseScreen(std::string_view value) {
    constexpr const char* kExpected =
        "WIDTHxHEIGHT of the screen as the programs see it, 64 to 4096 pixels each, optionally "
        "followed by \",portrait\" (not wider than high) or \",landscape\" (wider than high), "
        "for example 320x240,landscape";
    ScreenSettings screen;
    std::string_view size = value;
    std::optional<Orientation> said;
    if (const auto comma = value.find(','); comma != std::string_view::npos) {
        const std::string orientation = Lower(value.substr(comma + 1));
        if (orientation == "portrait") {
            said = Orientation::portrait;
        } else if (orientation == "landscape") {
            said = Orientation::landscape;
        } else {
            Fail(kScreenVariable, value, kExpected);
        }
        size = value.substr(0, comma);
    }
    const auto x = size.find_first_of("xX");
    if (x == std::string_view::npos || !ParseIntIn(size.substr(0, x), 64, 4096, screen.width) ||
        !ParseIntIn(size.substr(x + 1), 64, 4096, screen.height)) {
        Fail(kScreenVariable, value, kExpected);
    }
    // A square screen suits either word.
    if (said && *said != screen.GetOrientation() && screen.width != screen.height) {
        Fail(kScreenVariable, value,
             std::string(kExpected) + "; " + std::to_string(screen.width) + "x" +
                 std::to_string(screen.height) + " is " +
                 (screen.GetOrientation() == Orientation::portrait ? "portrait" : "landscape"));
    }
    return screen;
}

// "2010-06-21T08:00:00Z": a frozen clock; "+90m", "-2h", "+1d", "+30s": the host's clock moved.
ClockSettings ParseClock(std::string_view value) {
    constexpr const char* kExpected =
        "\"host\", a fixed UTC time such as 2010-06-21T08:00:00Z, or an offset from the host's "
        "clock such as +90m, -2h, +1d or -30s";
    ClockSettings clock;
    if (Lower(value) == "host") {
        return clock;
    }
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        const char unit = value.back();
        long long amount = 0;
        if (value.size() < 3 || !ParseInt(value.substr(1, value.size() - 2), amount) ||
            amount < 0 || amount > 3650LL * 86400) {
            Fail(kClockVariable, value, kExpected);
        }
        long long scale = 0;
        switch (unit) {
            case 's':
                scale = 1;
                break;
            case 'm':
                scale = 60;
                break;
            case 'h':
                scale = 3600;
                break;
            case 'd':
                scale = 86400;
                break;
            default:
                Fail(kClockVariable, value, kExpected);
        }
        if (amount > 3650LL * 86400 / scale) {
            Fail(kClockVariable, value, kExpected);
        }
        clock.mode = ClockSettings::Mode::offset;
        clock.offset = std::chrono::seconds(amount * scale * (value.front() == '-' ? -1 : 1));
        return clock;
    }
    const auto utc = ParseUtcTime(value);
    if (!utc) {
        Fail(kClockVariable, value, kExpected);
    }
    clock.mode = ClockSettings::Mode::fixed;
    clock.fixedUtcSeconds = *utc;
    return clock;
}

bool SafeZoneName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name.front() == '/' || name.front() == '-') {
        return false;
    }
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-' ||
              c == '+')) {
            return false;
        }
    }
    return name.find("..") == std::string_view::npos && name.find("//") == std::string_view::npos;
}

GpsSettings ParseGps(std::string_view value) {
    constexpr const char* kExpected =
        "gpsd://HOST:PORT (for example gpsd://127.0.0.1:2947), nmea:FILE or none";
    GpsSettings gps;
    gps.explicitlySet = true;
    if (Lower(value) == "none") {
        gps.source = GpsSettings::Source::none;
    } else if (value.starts_with("nmea:")) {
        if (value.size() == 5) {
            Fail(kGpsVariable, value, kExpected);
        }
        gps.source = GpsSettings::Source::nmea;
        gps.nmeaFile = std::filesystem::absolute(std::filesystem::path(value.substr(5)));
        std::error_code ec;
        if (!std::filesystem::is_regular_file(gps.nmeaFile, ec) ||
            access(gps.nmeaFile.c_str(), R_OK) != 0) {
            Fail(kGpsVariable, value,
                 std::string(kExpected) + "; " + gps.nmeaFile.string() +
                     " is not a file that can be read");
        }
    } else if (value.starts_with("gpsd://")) {
        gps.source = GpsSettings::Source::gpsd;
        const std::string_view address = value.substr(7);
        const auto colon = address.rfind(':');
        int port = 0;
        std::string_view host = address;
        if (colon != std::string_view::npos) {
            if (!ParseIntIn(address.substr(colon + 1), 1, 65535, port)) {
                Fail(kGpsVariable, value, kExpected);
            }
            host = address.substr(0, colon);
            gps.port = std::to_string(port);
        }
        if (host.starts_with('[') && host.ends_with(']')) {
            host = host.substr(1, host.size() - 2);
        }
        if (host.empty() || host.find_first_of("/ \t") != std::string_view::npos) {
            Fail(kGpsVariable, value, kExpected);
        }
        gps.host = std::string(host);
    } else {
        Fail(kGpsVariable, value, kExpected);
    }
    return gps;
}

// A zone name that is safe as a path and names a file of the host's zone database (or UTC).
void CheckTimeZone(const std::string& zone) {
    if (!SafeZoneName(zone)) {
        Fail(kTimeZoneVariable, zone, "a time-zone name such as Asia/Tehran or UTC");
    }
    const char* tzdir = std::getenv("TZDIR");
    const std::filesystem::path zoneFile =
        std::filesystem::path(tzdir && *tzdir ? tzdir : "/usr/share/zoneinfo") / zone;
    std::error_code ec;
    if (zone != "UTC" && !std::filesystem::is_regular_file(zoneFile, ec)) {
        Fail(kTimeZoneVariable, zone,
             "a time-zone name of the host's zone database, such as Asia/Tehran or UTC (no " +
                 zoneFile.string() + ")");
    }
}

// The ":"-separated host folders of programs, each one existing, added once each.
void AddProgramDirs(const std::string& programs, std::vector<std::filesystem::path>& dirs) {
    std::string_view rest = programs;
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        if (!entry.empty()) {
            auto dir = std::filesystem::absolute(std::filesystem::path(entry)).lexically_normal();
            std::error_code ec;
            if (!std::filesystem::is_directory(dir, ec)) {
                Fail(kProgramsVariable, programs,
                     "host folders separated by \":\"; " + dir.string() + " is not a folder");
            }
            if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) {
                dirs.push_back(std::move(dir));
            }
        }
        if (colon == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(colon + 1);
    }
}

std::filesystem::path OwnExecutableDir() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

DeviceSettings DeviceSettings::FromEnvironment() {
    return Parse([](const char* name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name)) {
            return std::string(value);
        }
        return std::nullopt;
    });
}

DeviceSettings DeviceSettings::Parse(const Lookup& lookup) {
    DeviceSettings settings;
    if (auto root = lookup(kRootVariable); root && !root->empty()) {
        settings.root = std::filesystem::absolute(*root).lexically_normal();
    } else {
        settings.root = DefaultRoot(lookup);
    }
    if (auto screen = lookup(kScreenVariable); screen && !screen->empty()) {
        settings.screen = ParseScreen(*screen);
    }
    if (auto dpi = lookup(kDpiVariable); dpi && !dpi->empty()) {
        if (!ParseIntIn(*dpi, 48, 960, settings.dpi)) {
            Fail(kDpiVariable, *dpi, "dots per inch, a whole number from 48 to 960");
        }
    }
    if (auto clock = lookup(kClockVariable); clock && !clock->empty()) {
        settings.clock = ParseClock(*clock);
    }
    if (auto zone = lookup(kTimeZoneVariable); zone && !zone->empty()) {
        CheckTimeZone(*zone);
        settings.timeZone = *zone;
    }
    if (auto gps = lookup(kGpsVariable); gps && !gps->empty()) {
        settings.gps = ParseGps(*gps);
    }
    if (auto display = lookup(kDisplayVariable); display && !display->empty()) {
        const std::string kind = Lower(*display);
        if (kind == "window") {
            settings.display = DisplayKind::window;
        } else if (kind == "headless") {
            settings.display = DisplayKind::headless;
        } else {
            Fail(kDisplayVariable, *display, "window or headless");
        }
    } else {
        const auto x11 = lookup("DISPLAY");
        const auto wayland = lookup("WAYLAND_DISPLAY");
        settings.display = (x11 && !x11->empty()) || (wayland && !wayland->empty())
                               ? DisplayKind::window
                               : DisplayKind::headless;
    }
    settings.programDirs.push_back(OwnExecutableDir());
    if (auto programs = lookup(kProgramsVariable); programs && !programs->empty()) {
        AddProgramDirs(*programs, settings.programDirs);
    }
    if (auto script = lookup(kScriptVariable); script && !script->empty()) {
        settings.script = std::filesystem::absolute(std::filesystem::path(*script));
    }
    return settings;
}

}  // namespace tavim::device
