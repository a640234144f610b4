// NMEA 0183 sentences from any talker: RMC, GGA, GSA, GSV and VTG. A sentence counts only whole:
// it starts with "$", ends with its checksum ("*hh") and every field it holds is well formed and
// in range; anything else (cut lines, garbage, a bad checksum, absurd values) is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gps/GpsObservation.h"

namespace tavim::gps {

inline constexpr std::size_t kMaxNmeaLine = 120;  // the standard's 82 and some slack

// One sentence (surrounding blanks and line ends allowed; from the last "$" of the line on).
std::optional<GpsObservation> ParseNmeaSentence(std::string_view line);

// A byte stream cut into lines, with the satellites-in-view parts joined: each accepted report
// comes out as one observation. Lines longer than kMaxNmeaLine are dropped whole.
class NmeaReader {
  public:
    // Appends bytes; answers the observations of the lines they complete.
    std::vector<GpsObservation> Feed(std::string_view bytes);
    // One whole line.
    std::optional<GpsObservation> FeedLine(std::string_view line);

    int Refused() const { return m_refused; }  // lines that did not count

  private:
    std::string m_line;
    bool m_overlong = false;
    int m_refused = 0;
    // Satellites in view so far, of a multi-part report.
    std::vector<GpsSatellite> m_inView;
    int m_expectedParts = 0;
    int m_nextPart = 1;
};

}  // namespace tavim::gps
