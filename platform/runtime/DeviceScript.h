// Device scripts: one command a line, words separated by blanks, "#" starts a comment.
//   tap X Y                 a tap at a screen point (a point outside the screen fails)
//   drag X1 Y1 X2 Y2        a press, moves and a release (both ends on the screen)
//   click ID                a tap on the visible control with that id, at its centre or, when
//                           that is covered or cut off, on a part of it that shows; fails when
//                           no part shows (off the screen, or under another window)
//   pick ID INDEX           picks the combo box entry by its index (from 0) ...
//   pick ID "TEXT"          ... or by its exact text, as a user does (open the list, tap it);
//                           on a tab control, picks the tab by its index (a tap on its item)
//   wait idle               until every message is handled and every window painted
//   wait MS                 a pause of MS milliseconds
//   snapshot FILE.png       the screen as PNG (a relative name counts from the script's folder)
//   dump FILE.json          the window tree as JSON
//   clock 2010-06-21T08:00:00Z   sets the device clock (it then stands still)
//   gps LAT LON [ALT]       feeds a position (degrees, north and east positive; metres) to the
//                           GPS device that the program has open
//   quit                    ends the program
// Every command that acts waits until the program is idle afterwards. A script that ends
// without quit ends a headless program, and leaves a program in a window to its user.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavim::device {

struct ScriptCommand {
    enum class Kind { tap, drag, click, pick, waitIdle, waitMs, snapshot, dump, clock, gps, quit };
    Kind kind = Kind::waitIdle;
    int line = 0;
    std::vector<int> numbers;  // points, ids, indexes, milliseconds
    std::string text;          // a file name, or the entry text of a pick
    bool byText = false;       // pick by text
    std::int64_t utcSeconds = 0;
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
};

class DeviceScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws DeviceScriptError naming the line and what it expects.
std::vector<ScriptCommand> ParseDeviceScript(const std::string& text);
std::vector<ScriptCommand> LoadDeviceScript(const std::filesystem::path& file);

// NMEA sentences (GGA and RMC, with checksums) of a fix at a UTC time in microseconds.
std::string NmeaFix(double latitude, double longitude, double altitude, std::int64_t utcMicros);

}  // namespace tavim::device
