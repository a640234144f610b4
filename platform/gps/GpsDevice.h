// One open GPS device: its source, the picture of the receiver the source keeps up to date, and
// the caller's two events.
#pragma once

#include <memory>
#include <mutex>
#include <string_view>

#include "platform/gps/GpsApi.h"
#include "platform/gps/GpsFixState.h"
#include "platform/gps/GpsSource.h"
#include "platform/gps/NmeaParser.h"
#include "platform/system/Event.h"
#include "platform/system/KernelObject.h"

namespace tavim::gps {

class GpsDevice : public system::KernelObject, public GpsSink {
  public:
    // source null: a device fed through Feed only.
    GpsDevice(std::unique_ptr<GpsSource> source, std::shared_ptr<system::EventObject> newLocation,
              std::shared_ptr<system::EventObject> deviceState);
    ~GpsDevice() override;
    GpsDevice(const GpsDevice&) = delete;
    GpsDevice& operator=(const GpsDevice&) = delete;

    void Start();
    void Stop();

    // NMEA bytes handed to the device directly.
    void Feed(std::string_view nmea);

    bool Position(GPS_POSITION& position, std::chrono::milliseconds maximumAge);
    void State(GPS_DEVICE& device);

    void OnObservation(const GpsObservation& observation) override;
    void OnSourceState(DWORD state) override;

  private:
    std::unique_ptr<GpsSource> m_source;
    std::shared_ptr<system::EventObject> m_newLocation;
    std::shared_ptr<system::EventObject> m_deviceState;
    std::mutex m_mutex;  // guards what follows
    GpsFixState m_fix;
    NmeaReader m_fed;
    DWORD m_sourceState = SERVICE_STATE_STARTING_UP;
    bool m_stopped = false;
};

// Opens a device on an explicit source (tests, benchmarks, a device script's feed).
HANDLE OpenGpsDevice(std::unique_ptr<GpsSource> source, HANDLE newLocation, HANDLE deviceState);
// Stops and closes a device; false for a handle that is not one.
bool CloseGpsDevice(HANDLE device);
// The newest device of this process that is still open, if any.
std::shared_ptr<GpsDevice> NewestOpenGpsDevice();
// Hands NMEA bytes to an open device; false for a handle that is not one.
bool FeedGpsDevice(HANDLE device, std::string_view nmea);

}  // namespace tavim::gps
