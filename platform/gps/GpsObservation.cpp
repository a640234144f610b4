#include "platform/gps/GpsObservation.h"

#include <cmath>

namespace tavim::gps {

bool GpsObservation::Empty() const {
    return !time && !date && !latitude && !longitude && !speedKnots && !headingDegrees &&
           !magneticVariation && !altitudeSeaLevel && !altitudeEllipsoid && !fixQuality &&
           !fixType && !pdop && !hdop && !vdop && !satellitesUsed && !usedPrns &&
           !satellitesInView && !inView;
}

bool PlausibleLatitude(double degrees) {
    return std::isfinite(degrees) && std::fabs(degrees) <= 90.0;
}
bool PlausibleLongitude(double degrees) {
    return std::isfinite(degrees) && std::fabs(degrees) <= 180.0;
}
// Faster than any aircraft a pocket device rides in is not a measurement.
bool PlausibleSpeedKnots(double knots) {
    return std::isfinite(knots) && knots >= 0.0 && knots <= 2000.0;
}
bool PlausibleHeading(double degrees) {
    return std::isfinite(degrees) && degrees >= 0.0 && degrees <= 360.0;
}
bool PlausibleAltitude(double metres) {
    return std::isfinite(metres) && metres >= -1000.0 && metres <= 100000.0;
}
bool PlausibleDop(double dop) {
    return std::isfinite(dop) && dop > 0.0 && dop <= 100.0;
}

}  // namespace tavim::gps
