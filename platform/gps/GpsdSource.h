// The gpsd daemon, through libgps. A daemon that cannot be reached, or goes away, is tried again
// every second; the source's state tells which. Stopping never waits long for a connection that
// hangs: the thread is then left to end by itself, with nothing to call any more.
#pragma once

#include <memory>
#include <string>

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
    struct Shared;
    static void Run(const std::shared_ptr<Shared>& shared);

    std::string m_host;
    std::string m_port;
    std::shared_ptr<Shared> m_shared;  // with the thread, which may outlive this object
};

}  // namespace tavim::gps
