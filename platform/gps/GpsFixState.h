// The driver's picture of the receiver: the newest value of every field with the moment it
// arrived, so that a position record can be made of data no older than a maximum age.
#pragma once

#include <chrono>
#include <optional>

#include "platform/gps/GpsApi.h"
#include "platform/gps/GpsObservation.h"

namespace tavim::gps {

class GpsFixState {
  public:
    using Clock = std::chrono::steady_clock;

    void Apply(const GpsObservation& observation, Clock::time_point received);

    // Fills the record's data (its version and size stay) from fields received no earlier than
    // now - maximumAge. False, with the data zero, when no position is that fresh.
    bool Fill(GPS_POSITION& position, std::chrono::milliseconds maximumAge,
              Clock::time_point now) const;

    std::optional<Clock::time_point> LastReceived() const { return m_lastReceived; }

  private:
    template <typename T>
    struct Stamped {
        T value{};
        std::optional<Clock::time_point> at;
        void Set(const T& v, Clock::time_point t) {
            value = v;
            at = t;
        }
        bool Fresh(Clock::time_point since) const { return at && *at >= since; }
    };
    struct Position {
        double latitude = 0, longitude = 0;
    };

    // The parts of Fill, each from the fields received no earlier than since: the UTC time
    // (with the date); speed, heading, variation and altitudes; the fix's quality, type and
    // dilutions of precision; the satellites used and in view.
    void FillTime(GPS_POSITION& p, Clock::time_point since) const;
    void FillMotion(GPS_POSITION& p, Clock::time_point since) const;
    void FillFix(GPS_POSITION& p, Clock::time_point since) const;
    void FillSatellites(GPS_POSITION& p, Clock::time_point since) const;

    Stamped<GpsClock> m_time;
    Stamped<GpsDate> m_date;
    Stamped<Position> m_position;
    Stamped<double> m_speed, m_heading, m_variation, m_altitudeSea, m_altitudeEllipsoid;
    Stamped<int> m_fixQuality, m_fixType;  // quality from fixes and no-fix reports alike
    Stamped<double> m_pdop, m_hdop, m_vdop;
    Stamped<int> m_satellitesUsed;
    Stamped<std::vector<int>> m_usedPrns;
    Stamped<std::vector<GpsSatellite>> m_inView;
    Stamped<int> m_satellitesInView;
    std::optional<Clock::time_point> m_lastReceived;
};

}  // namespace tavim::gps
