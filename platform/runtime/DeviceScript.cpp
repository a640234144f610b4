#include "platform/runtime/DeviceScript.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/base/CivilTime.h"

namespace tavim::device {

namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
    throw DeviceScriptError("line " + std::to_string(line) + ": " + what);
}

std::vector<std::string> Words(const std::string& line, int number) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
        } else if (line[i] == '#') {
            break;
        } else if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                Fail(number, "a quoted text has no closing quote");
            }
            words.push_back(line.substr(i, end - i + 1));
            i = end + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' &&
                   line[end] != '\r') {
                ++end;
            }
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

int Integer(const std::string& word, int line, const char* what) {
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != word.size() || value < -100000 || value > 100000) {
        Fail(line, std::string("expected ") + what + ", found \"" + word + "\"");
    }
    return static_cast<int>(value);
}

double Real(const std::string& word, int line, const char* what, double low, double high) {
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != word.size() || !std::isfinite(value) || value < low || value > high) {
        Fail(line, std::string("expected ") + what + ", found \"" + word + "\"");
    }
    return value;
}

std::int64_t UtcTime(const std::string& word, int line) {
    const auto utc = ParseUtcTime(word);
    if (!utc) {
        Fail(line, "expected a UTC time such as 2010-06-21T08:00:00Z, found \"" + word + "\"");
    }
    return *utc;
}

void Expect(const std::vector<std::string>& words, std::size_t low, std::size_t high, int line,
            const char* usage) {
    if (words.size() < low || words.size() > high) {
        Fail(line, std::string("usage: ") + usage);
    }
}

ScriptCommand ParseLine(const std::vector<std::string>& w, int line) {
    ScriptCommand c;
    c.line = line;
    const std::string& verb = w[0];
    using K = ScriptCommand::Kind;
    if (verb == "tap") {
        Expect(w, 3, 3, line, "tap X Y");
        c.kind = K::tap;
        c.numbers = {Integer(w[1], line, "x"), Integer(w[2], line, "y")};
    } else if (verb == "drag") {
        Expect(w, 5, 5, line, "drag X1 Y1 X2 Y2");
        c.kind = K::drag;
        for (int i = 1; i <= 4; ++i) {
            c.numbers.push_back(Integer(w[i], line, "a coordinate"));
        }
    } else if (verb == "click") {
        Expect(w, 2, 2, line, "click ID");
        c.kind = K::click;
        c.numbers = {Integer(w[1], line, "a control id")};
    } else if (verb == "pick") {
        Expect(w, 3, 3, line, "pick ID INDEX or pick ID \"TEXT\"");
        c.kind = K::pick;
        c.numbers = {Integer(w[1], line, "a control id")};
        if (w[2].front() == '"') {
            c.byText = true;
            c.text = w[2].substr(1, w[2].size() - 2);
        } else {
            c.numbers.push_back(Integer(w[2], line, "an entry index"));
        }
    } else if (verb == "wait") {
        Expect(w, 2, 2, line, "wait idle or wait MS");
        if (w[1] == "idle") {
            c.kind = K::waitIdle;
        } else {
            c.kind = K::waitMs;
            c.numbers = {Integer(w[1], line, "idle or milliseconds")};
            if (c.numbers[0] < 0) {
                Fail(line, "a pause cannot be negative");
            }
        }
    } else if (verb == "snapshot" || verb == "dump") {
        Expect(w, 2, 2, line, verb == "dump" ? "dump FILE.json" : "snapshot FILE.png");
        c.kind = verb == "dump" ? K::dump : K::snapshot;
        c.text = w[1].front() == '"' ? w[1].substr(1, w[1].size() - 2) : w[1];
    } else if (verb == "clock") {
        Expect(w, 2, 2, line, "clock 2010-06-21T08:00:00Z");
        c.kind = K::clock;
        c.utcSeconds = UtcTime(w[1], line);
    } else if (verb == "gps") {
        Expect(w, 3, 4, line, "gps LAT LON [ALT]");
        c.kind = K::gps;
        c.latitude = Real(w[1], line, "a latitude from -90 to 90", -90.0, 90.0);
        c.longitude = Real(w[2], line, "a longitude from -180 to 180", -180.0, 180.0);
        if (w.size() == 4) {
            c.altitude = Real(w[3], line, "an altitude in metres", -1000.0, 100000.0);
        }
    } else if (verb == "quit") {
        Expect(w, 1, 1, line, "quit");
        c.kind = K::quit;
    } else {
        Fail(line, "unknown command \"" + verb + "\"");
    }
    return c;
}

std::string WithChecksum(const std::string& body) {
    unsigned sum = 0;
    for (char ch : body) {
        sum ^= static_cast<unsigned char>(ch);
    }
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

std::string Angle(double degrees, int degreeDigits) {
    const double a = std::fabs(degrees);
    int whole = static_cast<int>(a);
    double minutes = (a - whole) * 60.0;
    if (minutes >= 59.99995) {
        minutes = 0.0;
        ++whole;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%07.4f", degreeDigits, whole, minutes);
    return text;
}

}  // namespace

std::vector<ScriptCommand> ParseDeviceScript(const std::string& text) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::vector<std::string> words = Words(line, number);
        if (!words.empty()) {
            commands.push_back(ParseLine(words, number));
        }
    }
    return commands;
}

std::vector<ScriptCommand> LoadDeviceScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw DeviceScriptError("cannot read " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseDeviceScript(text.str());
}

std::string NmeaFix(double latitude, double longitude, double altitude, std::int64_t utcMicros) {
    const std::int64_t seconds =
        utcMicros >= 0 ? utcMicros / 1'000'000 : -((-utcMicros + 999'999) / 1'000'000);
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const CivilDate civil = CivilFromDays(days);
    const int y = civil.year, mo = civil.month, d = civil.day;
    char time[16];
    std::snprintf(time, sizeof time, "%02d%02d%02d.00", static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    char date[16];
    std::snprintf(date, sizeof date, "%02d%02d%02d", d, mo, y % 100);
    const std::string lat = Angle(latitude, 2) + (latitude < 0 ? ",S" : ",N");
    const std::string lon = Angle(longitude, 3) + (longitude < 0 ? ",W" : ",E");
    char alt[32];
    std::snprintf(alt, sizeof alt, "%.1f", altitude);
    return WithChecksum("GPGGA," + std::string(time) + "," + lat + "," + lon + ",1,08,0.9," + alt +
                        ",M,0.0,M,,") +
           WithChecksum("GPRMC," + std::string(time) + ",A," + lat + "," + lon + ",0.0,0.0," +
                        date + ",,,A");
}

}  // namespace tavim::device
