// What one report of a GPS source carried (one NMEA sentence, one gpsd report), every field
// checked for range. A field the report did not carry is empty.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavim::gps {

struct GpsClock {
    int hour = 0, minute = 0, second = 0, millisecond = 0;  // UTC
};
struct GpsDate {
    int year = 0, month = 0, day = 0;
};
struct GpsSatellite {
    int prn = 0;
    std::optional<int> elevation, azimuth, snr;  // degrees, degrees, dB
};

struct GpsObservation {
    std::optional<GpsClock> time;
    std::optional<GpsDate> date;
    // Coordinates only of a report that says it has a fix.
    std::optional<double> latitude, longitude;  // degrees, north and east positive
    std::optional<double> speedKnots;
    std::optional<double> headingDegrees;
    std::optional<double> magneticVariation;                    // degrees, east positive
    std::optional<double> altitudeSeaLevel, altitudeEllipsoid;  // metres
    // 0 no fix, 1 GPS, 2 differential; from a report that tells the fix's quality.
    std::optional<int> fixQuality;
    // 0 no fix, 1 two-dimensional, 2 three-dimensional.
    std::optional<int> fixType;
    std::optional<double> pdop, hdop, vdop;
    std::optional<int> satellitesUsed;
    std::optional<std::vector<int>> usedPrns;
    // Satellites in view, complete (all parts of a multi-part report).
    std::optional<int> satellitesInView;
    std::optional<std::vector<GpsSatellite>> inView;

    bool CarriesPosition() const { return latitude.has_value() && longitude.has_value(); }
    bool Empty() const;
};

// Range checks shared by every source: absurd values are not data.
bool PlausibleLatitude(double degrees);
bool PlausibleLongitude(double degrees);
bool PlausibleSpeedKnots(double knots);
bool PlausibleHeading(double degrees);
bool PlausibleAltitude(double metres);
bool PlausibleDop(double dop);

}  // namespace tavim::gps
