// Where the driver's data come from. A source runs on a thread of its own (or is fed) and hands
// every accepted report, and every change of its state, to its sink.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"
#include "platform/gps/GpsObservation.h"

namespace tavim::gps {

class GpsSink {
  public:
    virtual ~GpsSink() = default;
    virtual void OnObservation(const GpsObservation& observation) = 0;
    // SERVICE_STATE_ON while data can come, STARTING_UP while connecting, OFF when it ended.
    virtual void OnSourceState(DWORD state) = 0;
};

class GpsSource {
  public:
    virtual ~GpsSource() = default;
    virtual void Start(GpsSink& sink) = 0;
    virtual void Stop() = 0;  // returns when the source no longer calls its sink
    virtual std::u16string FriendlyName() const = 0;
};

}  // namespace tavim::gps
