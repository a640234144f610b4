#include "platform/gps/NmeaParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace tavim::gps {
namespace {

struct GsvPart {
    int total = 0;
    int number = 0;
    int inView = 0;
    std::vector<GpsSatellite> satellites;
};

struct Sentence {
    GpsObservation observation;
    std::optional<GsvPart> gsv;
};

using Fields = std::vector<std::string_view>;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Digits with at most one point and an optional leading sign; nothing else.
bool Decimal(std::string_view text, double& value, bool allowSign = false) {
    if (text.empty() || text.size() > 20) {
        return false;
    }
    std::size_t i = 0;
    if (allowSign && (text[0] == '-' || text[0] == '+')) {
        i = 1;
    }
    bool digit = false;
    bool point = false;
    for (std::size_t j = i; j < text.size(); ++j) {
        if (text[j] >= '0' && text[j] <= '9') {
            digit = true;
        } else if (text[j] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!digit) {
        return false;
    }
    const std::string_view body = text[0] == '+' ? text.substr(1) : text;
    auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    return ec == std::errc{} && ptr == body.data() + body.size() && std::isfinite(value);
}

bool Integer(std::string_view text, int& value, int low, int high) {
    if (text.empty() || text.size() > 6) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && ptr == text.data() + text.size() && value >= low && value <= high;
}

// An empty field is absent; a field with anything wrong in it spoils the sentence.
enum class Field { absent, ok, bad };

Field Time(std::string_view text, std::optional<GpsClock>& out) {
    if (text.empty()) {
        return Field::absent;
    }
    GpsClock clock;
    if (text.size() < 6 || !Integer(text.substr(0, 2), clock.hour, 0, 23) ||
        !Integer(text.substr(2, 2), clock.minute, 0, 59) ||
        !Integer(text.substr(4, 2), clock.second, 0, 60)) {
        return Field::bad;
    }
    if (text.size() > 6) {
        if (text[6] != '.' || text.size() == 7 || text.size() > 11) {
            return Field::bad;
        }
        int fraction = 0;
        const std::string_view digits = text.substr(7);
        if (!Integer(digits, fraction, 0, 9999)) {
            return Field::bad;
        }
        static constexpr std::array<int, 5> kScale = {1, 100, 10, 1, 1};
        clock.millisecond = digits.size() <= 3 ? fraction * kScale[digits.size()] : fraction / 10;
    }
    out = clock;
    return Field::ok;
}

Field Date(std::string_view text, std::optional<GpsDate>& out) {
    if (text.empty()) {
        return Field::absent;
    }
    GpsDate date;
    int year = 0;
    if (text.size() != 6 || !Integer(text.substr(0, 2), date.day, 1, 31) ||
        !Integer(text.substr(2, 2), date.month, 1, 12) ||
        !Integer(text.substr(4, 2), year, 0, 99)) {
        return Field::bad;
    }
    date.year = year < 80 ? 2000 + year : 1900 + year;
    static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    if (date.day > kDays[date.month - 1] || (date.month == 2 && date.day == 29 && !leap)) {
        return Field::bad;
    }
    out = date;
    return Field::ok;
}

// ddmm.mmmm (latitude, 2 degree digits) or dddmm.mmmm (longitude, 3), and its hemisphere.
Field Coordinate(std::string_view value, std::string_view hemisphere, int degreeDigits,
                 std::optional<double>& out) {
    if (value.empty() && hemisphere.empty()) {
        return Field::absent;
    }
    double raw = 0.0;
    const auto point = value.find('.');
    const std::size_t whole = point == std::string_view::npos ? value.size() : point;
    if (whole != static_cast<std::size_t>(degreeDigits) + 2 || !Decimal(value, raw) ||
        hemisphere.size() != 1) {
        return Field::bad;
    }
    const double degrees = std::floor(raw / 100.0);
    const double minutes = raw - degrees * 100.0;
    if (minutes >= 60.0) {
        return Field::bad;
    }
    double result = degrees + minutes / 60.0;
    const char h = hemisphere[0];
    if (degreeDigits == 2 && (h == 'N' || h == 'S')) {
        if (!PlausibleLatitude(result)) {
            return Field::bad;
        }
        result = h == 'S' ? -result : result;
    } else if (degreeDigits == 3 && (h == 'E' || h == 'W')) {
        if (!PlausibleLongitude(result)) {
            return Field::bad;
        }
        result = h == 'W' ? -result : result;
    } else {
        return Field::bad;
    }
    out = result;
    return Field::ok;
}

Field Number(std::string_view text, std::optional<double>& out, bool (*plausible)(double),
             bool allowSign = false) {
    if (text.empty()) {
        return Field::absent;
    }
    double value = 0.0;
    if (!Decimal(text, value, allowSign) || !plausible(value)) {
        return Field::bad;
    }
    out = value;
    return Field::ok;
}

bool AnyBad(std::initializer_list<Field> fields) {
    for (Field f : fields) {
        if (f == Field::bad) {
            return true;
        }
    }
    return false;
}

bool Anything(double) {
    return true;
}
bool Variation(double v) {
    return std::fabs(v) <= 180.0;
}

// $--RMC,time,status,lat,N,lon,E,speed,course,date,variation,E/W[,mode[,nav status]]
std::optional<Sentence> Rmc(const Fields& f) {
    if (f.size() < 12 || f.size() > 14) {
        return std::nullopt;
    }
    Sentence s;
    GpsObservation& o = s.observation;
    std::optional<double> lat, lon, speed, course, variation;
    if (AnyBad({Time(f[1], o.time), Coordinate(f[3], f[4], 2, lat), Coordinate(f[5], f[6], 3, lon),
                Number(f[7], speed, &PlausibleSpeedKnots), Number(f[8], course, &PlausibleHeading),
                Date(f[9], o.date), Number(f[10], variation, &Variation)})) {
        return std::nullopt;
    }
    if (f[2] != "A" && f[2] != "V") {
        return std::nullopt;
    }
    if (variation) {
        if (f[11] != "E" && f[11] != "W") {
            return std::nullopt;
        }
        o.magneticVariation = f[11] == "W" ? -*variation : *variation;
    }
    const bool modeSaysNoFix = f.size() >= 13 && (f[12] == "N" || f[12] == "E" || f[12] == "S");
    if (f[2] == "A" && !modeSaysNoFix) {
        if (lat.has_value() != lon.has_value()) {
            return std::nullopt;
        }
        o.latitude = lat;
        o.longitude = lon;
        o.speedKnots = speed;
        o.headingDegrees = course;
        o.fixQuality = f.size() >= 13 && f[12] == "D" ? 2 : 1;
    } else {
        o.fixQuality = 0;
    }
    return s;
}

// $--GGA,time,lat,N,lon,E,quality,satellites,hdop,altitude,M,separation,M,age,station
std::optional<Sentence> Gga(const Fields& f) {
    if (f.size() != 15) {
        return std::nullopt;
    }
    Sentence s;
    GpsObservation& o = s.observation;
    std::optional<double> lat, lon, hdop, altitude, separation;
    int quality = 0;
    int satellites = 0;
    if (AnyBad({Time(f[1], o.time), Coordinate(f[2], f[3], 2, lat), Coordinate(f[4], f[5], 3, lon),
                Number(f[8], hdop, &PlausibleDop), Number(f[9], altitude, &PlausibleAltitude, true),
                Number(f[11], separation, &PlausibleAltitude, true)}) ||
        !Integer(f[6], quality, 0, 8) || (!f[7].empty() && !Integer(f[7], satellites, 0, 99)) ||
        (altitude && f[10] != "M") || (separation && f[12] != "M")) {
        return std::nullopt;
    }
    // 1 GPS, 2 differential, 3 PPS, 4 and 5 RTK: a fix. 0 none, 6 estimated, 7 manual, 8 simulated.
    const bool fix = quality >= 1 && quality <= 5;
    o.fixQuality = !fix ? 0 : quality == 2 ? 2 : 1;
    if (!f[7].empty()) {
        o.satellitesUsed = satellites;
    }
    if (fix) {
        if (lat.has_value() != lon.has_value()) {
            return std::nullopt;
        }
        o.latitude = lat;
        o.longitude = lon;
        o.hdop = hdop;
        o.altitudeSeaLevel = altitude;
        if (altitude && separation) {
            o.altitudeEllipsoid = *altitude + *separation;
        }
    }
    return s;
}

// $--GSA,selection,mode,prn x 12,pdop,hdop,vdop[,system]
std::optional<Sentence> Gsa(const Fields& f) {
    if (f.size() != 18 && f.size() != 19) {
        return std::nullopt;
    }
    Sentence s;
    GpsObservation& o = s.observation;
    int mode = 0;
    if ((f[1] != "A" && f[1] != "M") || !Integer(f[2], mode, 1, 3)) {
        return std::nullopt;
    }
    std::vector<int> prns;
    for (int i = 3; i < 15; ++i) {
        int prn = 0;
        if (!f[i].empty()) {
            if (!Integer(f[i], prn, 1, 999)) {
                return std::nullopt;
            }
            prns.push_back(prn);
        }
    }
    std::optional<double> pdop, hdop, vdop;
    if (AnyBad({Number(f[15], pdop, &PlausibleDop), Number(f[16], hdop, &PlausibleDop),
                Number(f[17], vdop, &PlausibleDop)})) {
        return std::nullopt;
    }
    o.fixType = mode - 1;
    if (mode >= 2) {
        o.usedPrns = std::move(prns);
        o.pdop = pdop;
        o.hdop = hdop;
        o.vdop = vdop;
    }
    return s;
}

// $--GSV,parts,part,in view,{prn,elevation,azimuth,snr} x 0..4[,signal]
std::optional<Sentence> Gsv(const Fields& f) {
    if (f.size() < 4 || f.size() > 21) {
        return std::nullopt;
    }
    GsvPart part;
    if (!Integer(f[1], part.total, 1, 9) || !Integer(f[2], part.number, 1, part.total) ||
        !Integer(f[3], part.inView, 0, 99)) {
        return std::nullopt;
    }
    const std::size_t groups = (f.size() - 4) / 4;
    if (f.size() - 4 - groups * 4 > 1) {
        return std::nullopt;
    }
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t at = 4 + g * 4;
        GpsSatellite satellite;
        int value = 0;
        if (f[at].empty()) {
            continue;
        }
        if (!Integer(f[at], satellite.prn, 1, 999)) {
            return std::nullopt;
        }
        if (!f[at + 1].empty()) {
            if (!Integer(f[at + 1], value, 0, 90)) {
                return std::nullopt;
            }
            satellite.elevation = value;
        }
        if (!f[at + 2].empty()) {
            if (!Integer(f[at + 2], value, 0, 359)) {
                return std::nullopt;
            }
            satellite.azimuth = value;
        }
        if (!f[at + 3].empty()) {
            if (!Integer(f[at + 3], value, 0, 99)) {
                return std::nullopt;
            }
            satellite.snr = value;
        }
        part.satellites.push_back(satellite);
    }
    Sentence s;
    s.gsv = std::move(part);
    return s;
}

// $--VTG,course,T,magnetic course,M,knots,N,km/h,K[,mode]
std::optional<Sentence> Vtg(const Fields& f) {
    if (f.size() != 9 && f.size() != 10) {
        return std::nullopt;
    }
    Sentence s;
    std::optional<double> course, magnetic, knots, kmh;
    if (AnyBad({Number(f[1], course, &PlausibleHeading), Number(f[3], magnetic, &PlausibleHeading),
                Number(f[5], knots, &PlausibleSpeedKnots), Number(f[7], kmh, &Anything)}) ||
        (course && f[2] != "T") || (knots && f[6] != "N")) {
        return std::nullopt;
    }
    if (f.size() == 10 && f[9] == "N") {
        return s;  // no fix: no motion either
    }
    s.observation.headingDegrees = course;
    s.observation.speedKnots = knots;
    return s;
}

std::optional<Sentence> ParseSentence(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ' ||
                             line.back() == '\t')) {
        line.remove_suffix(1);
    }
    const auto dollar = line.rfind('$');
    if (dollar == std::string_view::npos) {
        return std::nullopt;
    }
    line.remove_prefix(dollar + 1);
    if (line.size() < 9 || line.size() > kMaxNmeaLine || line[line.size() - 3] != '*') {
        return std::nullopt;
    }
    const int high = HexDigit(line[line.size() - 2]);
    const int low = HexDigit(line[line.size() - 1]);
    const std::string_view body = line.substr(0, line.size() - 3);
    unsigned checksum = 0;
    for (char c : body) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || c == '*' || c == '!' || c == '$') {
            return std::nullopt;
        }
        checksum ^= byte;
    }
    if (high < 0 || low < 0 || checksum != static_cast<unsigned>(high * 16 + low)) {
        return std::nullopt;
    }
    Fields fields;
    std::size_t start = 0;
    for (;;) {
        const auto comma = body.find(',', start);
        fields.push_back(
            body.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    const std::string_view address = fields[0];
    if (address.size() != 5) {
        return std::nullopt;
    }
    const std::string_view type = address.substr(2);
    if (type == "RMC") {
        return Rmc(fields);
    }
    if (type == "GGA") {
        return Gga(fields);
    }
    if (type == "GSA") {
        return Gsa(fields);
    }
    if (type == "GSV") {
        return Gsv(fields);
    }
    if (type == "VTG") {
        return Vtg(fields);
    }
    return std::nullopt;
}

void FillInView(GpsObservation& o, int inView, std::vector<GpsSatellite> satellites) {
    o.satellitesInView = inView;
    o.inView = std::move(satellites);
}

}  // namespace

std::optional<GpsObservation> ParseNmeaSentence(std::string_view line) {
    auto sentence = ParseSentence(line);
    if (!sentence) {
        return std::nullopt;
    }
    if (sentence->gsv) {
        if (sentence->gsv->total != 1) {
            return std::nullopt;  // a part alone is not a report
        }
        FillInView(sentence->observation, sentence->gsv->inView,
                   std::move(sentence->gsv->satellites));
    }
    return std::move(sentence->observation);
}

std::vector<GpsObservation> NmeaReader::Feed(std::string_view bytes) {
    std::vector<GpsObservation> out;
    for (char c : bytes) {
        if (c == '\n' || c == '\r') {
            if (!m_line.empty() || m_overlong) {
                if (!m_overlong) {
                    if (auto o = FeedLine(m_line)) {
                        out.push_back(std::move(*o));
                    }
                } else {
                    ++m_refused;
                }
            }
            m_line.clear();
            m_overlong = false;
        } else if (!m_overlong) {
            if (m_line.size() >= kMaxNmeaLine * 2) {
                m_overlong = true;
                m_line.clear();
            } else {
                m_line.push_back(c);
            }
        }
    }
    return out;
}

std::optional<GpsObservation> NmeaReader::FeedLine(std::string_view line) {
    auto sentence = ParseSentence(line);
    if (!sentence) {
        ++m_refused;
        return std::nullopt;
    }
    if (!sentence->gsv) {
        return std::move(sentence->observation);
    }
    GsvPart& part = *sentence->gsv;
    if (part.number == 1) {
        m_inView.clear();
        m_expectedParts = part.total;
        m_nextPart = 1;
    }
    if (part.total != m_expectedParts || part.number != m_nextPart) {
        m_expectedParts = 0;  // a part went missing: drop the report
        m_inView.clear();
        return std::nullopt;
    }
    m_inView.insert(m_inView.end(), part.satellites.begin(), part.satellites.end());
    ++m_nextPart;
    if (part.number < part.total) {
        return std::nullopt;
    }
    GpsObservation o;
    FillInView(o, part.inView, std::move(m_inView));
    m_inView.clear();
    m_expectedParts = 0;
    return o;
}

}  // namespace tavim::gps
