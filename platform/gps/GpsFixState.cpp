#include "platform/gps/GpsFixState.h"

#include <algorithm>
#include <cstring>

namespace tavim::gps {

void GpsFixState::Apply(const GpsObservation& o, Clock::time_point t) {
    if (o.time) {
        m_time.Set(*o.time, t);
    }
    if (o.date) {
        m_date.Set(*o.date, t);
    }
    if (o.CarriesPosition()) {
        m_position.Set({*o.latitude, *o.longitude}, t);
    }
    if (o.speedKnots) {
        m_speed.Set(*o.speedKnots, t);
    }
    if (o.headingDegrees) {
        m_heading.Set(*o.headingDegrees, t);
    }
    if (o.magneticVariation) {
        m_variation.Set(*o.magneticVariation, t);
    }
    if (o.altitudeSeaLevel) {
        m_altitudeSea.Set(*o.altitudeSeaLevel, t);
    }
    if (o.altitudeEllipsoid) {
        m_altitudeEllipsoid.Set(*o.altitudeEllipsoid, t);
    }
    if (o.fixQuality) {
        m_fixQuality.Set(*o.fixQuality, t);
    }
    if (o.fixType) {
        m_fixType.Set(*o.fixType, t);
    }
    if (o.pdop) {
        m_pdop.Set(*o.pdop, t);
    }
    if (o.hdop) {
        m_hdop.Set(*o.hdop, t);
    }
    if (o.vdop) {
        m_vdop.Set(*o.vdop, t);
    }
    if (o.satellitesUsed) {
        m_satellitesUsed.Set(*o.satellitesUsed, t);
    }
    if (o.usedPrns) {
        m_usedPrns.Set(*o.usedPrns, t);
    }
    if (o.satellitesInView) {
        m_satellitesInView.Set(*o.satellitesInView, t);
    }
    if (o.inView) {
        m_inView.Set(*o.inView, t);
    }
    if (!o.Empty()) {
        m_lastReceived = t;
    }
}

void GpsFixState::FillTime(GPS_POSITION& p, Clock::time_point since) const {
    if (m_time.Fresh(since)) {
        p.stUTCTime.wHour = static_cast<WORD>(m_time.value.hour);
        p.stUTCTime.wMinute = static_cast<WORD>(m_time.value.minute);
        p.stUTCTime.wSecond = static_cast<WORD>(std::min(m_time.value.second, 59));
        p.stUTCTime.wMilliseconds = static_cast<WORD>(m_time.value.millisecond);
        if (m_date.Fresh(since)) {
            const auto& d = m_date.value;
            p.stUTCTime.wYear = static_cast<WORD>(d.year);
            p.stUTCTime.wMonth = static_cast<WORD>(d.month);
            p.stUTCTime.wDay = static_cast<WORD>(d.day);
            const int a = (14 - d.month) / 12;
            const int y = d.year - a;
            const int m = d.month + 12 * a - 2;
            p.stUTCTime.wDayOfWeek =
                static_cast<WORD>((d.day + y + y / 4 - y / 100 + y / 400 + 31 * m / 12) % 7);
            p.dwValidFields |= GPS_VALID_UTC_TIME;
        }
    }
}

void GpsFixState::FillMotion(GPS_POSITION& p, Clock::time_point since) const {
    if (m_speed.Fresh(since)) {
        p.flSpeed = static_cast<float>(m_speed.value);
        p.dwValidFields |= GPS_VALID_SPEED;
    }
    if (m_heading.Fresh(since)) {
        p.flHeading = static_cast<float>(m_heading.value);
        p.dwValidFields |= GPS_VALID_HEADING;
    }
    if (m_variation.Fresh(since)) {
        p.dblMagneticVariation = m_variation.value;
        p.dwValidFields |= GPS_VALID_MAGNETIC_VARIATION;
    }
    if (m_altitudeSea.Fresh(since)) {
        p.flAltitudeWRTSeaLevel = static_cast<float>(m_altitudeSea.value);
        p.dwValidFields |= GPS_VALID_ALTITUDE_WRT_SEA_LEVEL;
    }
    if (m_altitudeEllipsoid.Fresh(since)) {
        p.flAltitudeWRTEllipsoid = static_cast<float>(m_altitudeEllipsoid.value);
        p.dwValidFields |= GPS_VALID_ALTITUDE_WRT_ELLIPSOID;
    }
}

void GpsFixState::FillFix(GPS_POSITION& p, Clock::time_point since) const {
    const int quality = m_fixQuality.Fresh(since) ? m_fixQuality.value : 0;
    p.FixQuality = quality == 2   ? GPS_FIX_QUALITY_DGPS
                   : quality == 1 ? GPS_FIX_QUALITY_GPS
                                  : GPS_FIX_QUALITY_UNKNOWN;
    if (m_fixType.Fresh(since)) {
        p.FixType = m_fixType.value == 2   ? GPS_FIX_3D
                    : m_fixType.value == 1 ? GPS_FIX_2D
                                           : GPS_FIX_UNKNOWN;
    } else if (quality != 0) {
        // Without a fix-type report, a fix with a height is three-dimensional.
        p.FixType = m_altitudeSea.Fresh(since) ? GPS_FIX_3D : GPS_FIX_2D;
    }
    p.SelectionType = GPS_FIX_SELECTION_UNKNOWN;
    if (m_pdop.Fresh(since)) {
        p.flPositionDilutionOfPrecision = static_cast<float>(m_pdop.value);
        p.dwValidFields |= GPS_VALID_POSITION_DILUTION_OF_PRECISION;
    }
    if (m_hdop.Fresh(since)) {
        p.flHorizontalDilutionOfPrecision = static_cast<float>(m_hdop.value);
        p.dwValidFields |= GPS_VALID_HORIZONTAL_DILUTION_OF_PRECISION;
    }
    if (m_vdop.Fresh(since)) {
        p.flVerticalDilutionOfPrecision = static_cast<float>(m_vdop.value);
        p.dwValidFields |= GPS_VALID_VERTICAL_DILUTION_OF_PRECISION;
    }
}

void GpsFixState::FillSatellites(GPS_POSITION& p, Clock::time_point since) const {
    if (m_satellitesUsed.Fresh(since)) {
        p.dwSatelliteCount = static_cast<DWORD>(m_satellitesUsed.value);
        p.dwValidFields |= GPS_VALID_SATELLITE_COUNT;
    } else if (m_usedPrns.Fresh(since)) {
        p.dwSatelliteCount = static_cast<DWORD>(m_usedPrns.value.size());
        p.dwValidFields |= GPS_VALID_SATELLITE_COUNT;
    }
    if (m_usedPrns.Fresh(since)) {
        const std::size_t n = std::min<std::size_t>(m_usedPrns.value.size(), GPS_MAX_SATELLITES);
        for (std::size_t i = 0; i < n; ++i) {
            p.rgdwSatellitesUsedPRNs[i] = static_cast<DWORD>(m_usedPrns.value[i]);
        }
        p.dwValidFields |= GPS_VALID_SATELLITES_USED_PRNS;
    }
    if (m_satellitesInView.Fresh(since)) {
        p.dwSatellitesInView = static_cast<DWORD>(m_satellitesInView.value);
        p.dwValidFields |= GPS_VALID_SATELLITES_IN_VIEW;
    }
    if (m_inView.Fresh(since)) {
        const std::size_t n = std::min<std::size_t>(m_inView.value.size(), GPS_MAX_SATELLITES);
        bool elevation = true, azimuth = true, snr = true;
        for (std::size_t i = 0; i < n; ++i) {
            const GpsSatellite& s = m_inView.value[i];
            p.rgdwSatellitesInViewPRNs[i] = static_cast<DWORD>(s.prn);
            p.rgdwSatellitesInViewElevation[i] = static_cast<DWORD>(s.elevation.value_or(0));
            p.rgdwSatellitesInViewAzimuth[i] = static_cast<DWORD>(s.azimuth.value_or(0));
            p.rgdwSatellitesInViewSignalToNoiseRatio[i] = static_cast<DWORD>(s.snr.value_or(0));
            elevation = elevation && s.elevation;
            azimuth = azimuth && s.azimuth;
            snr = snr && s.snr;
        }
        p.dwValidFields |= GPS_VALID_SATELLITES_IN_VIEW_PRNS |
                           (elevation ? GPS_VALID_SATELLITES_IN_VIEW_ELEVATION : 0) |
                           (azimuth ? GPS_VALID_SATELLITES_IN_VIEW_AZIMUTH : 0) |
                           (snr ? GPS_VALID_SATELLITES_IN_VIEW_SIGNAL_TO_NOISE_RATIO : 0);
    }
}

bool GpsFixState::Fill(GPS_POSITION& p, std::chrono::milliseconds maximumAge,
                       Clock::time_point now) const {
    const DWORD version = p.dwVersion;
    const DWORD size = p.dwSize;
    std::memset(&p, 0, sizeof p);
    p.dwVersion = version;
    p.dwSize = size;
    const Clock::time_point since = now - maximumAge;
    if (!m_position.Fresh(since)) {
        return false;
    }
    p.dblLatitude = m_position.value.latitude;
    p.dblLongitude = m_position.value.longitude;
    p.dwValidFields |= GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE;
    FillTime(p, since);
    FillMotion(p, since);
    FillFix(p, since);
    FillSatellites(p, since);
    return true;
}

}  // namespace tavim::gps
