// The gpsd daemon, through libgps. A daemon that cannot be reached, or goes away, is tried again
// every second; the source's state tells which.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "platform/gps/GpsSource.h"

namespace tavim::gps {

class GpsdSource : public GpsSource {
  public:
    GpsdSource(std::string host, std::string port);
    ~GpsdSource() override;
    GpsdSource(const GpsdSource&) = delete;
    GpsdSource& operator=(const GpsdSource&) = delete;

    // Whether a daemon answers there now (a connection opened and closed).
    static bool Answers(const std::string& host, const std::string& port);

    void Start(GpsSink& sink) override;
    void Stop() override;
    std::u16string FriendlyName() const override;

  private:
    void Run(GpsSink& sink);
    bool Pause(int milliseconds);  // false when stopped meanwhile

    std::string m_host;
    std::string m_port;
    std::thread m_thread;
    int m_wake = -1;  // an event descriptor that ends the thread's waits
};

}  // namespace tavim::gps
