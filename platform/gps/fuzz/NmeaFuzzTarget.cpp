// Fuzz target of the NMEA reader: any bytes, in any chunks, never crash it, and whatever it
// accepts holds only values in range. Built by platform/gps/fuzz/run.sh with libFuzzer, and run
// over its seeds by the tests.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/gps/NmeaParser.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckObservation(const tavim::gps::GpsObservation& o) {
    using namespace tavim::gps;
    Check(o.latitude.has_value() == o.longitude.has_value());
    if (o.latitude) {
        Check(PlausibleLatitude(*o.latitude) && PlausibleLongitude(*o.longitude));
    }
    if (o.speedKnots) {
        Check(PlausibleSpeedKnots(*o.speedKnots));
    }
    if (o.headingDegrees) {
        Check(PlausibleHeading(*o.headingDegrees));
    }
    if (o.time) {
        Check(o.time->hour < 24 && o.time->minute < 60 && o.time->second <= 60 &&
              o.time->millisecond < 1000);
    }
    if (o.pdop) {
        Check(PlausibleDop(*o.pdop));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (auto o = tavim::gps::ParseNmeaSentence(bytes)) {
        CheckObservation(*o);
    }
    // The same bytes as a stream, in chunks whose sizes the first byte chooses.
    tavim::gps::NmeaReader reader;
    const std::size_t chunk = size == 0 ? 1 : 1 + data[0] % 17;
    for (std::size_t at = 0; at < size; at += chunk) {
        for (const auto& o : reader.Feed(bytes.substr(at, chunk))) {
            CheckObservation(o);
        }
    }
    return 0;
}
