// An NMEA log replayed at its own pace: a sentence whose time differs from the one before comes
// that much later (at most 5 seconds later; a time that goes back, or the same time, comes at
// once). The log plays once; then the source's state goes off.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/gps/GpsSource.h"

namespace tavim::gps {

class NmeaLogSource : public GpsSource {
  public:
    // speed: how many times faster than the log's own pace (1 plays it as recorded).
    explicit NmeaLogSource(std::filesystem::path log, double speed = 1.0);
    ~NmeaLogSource() override;
    NmeaLogSource(const NmeaLogSource&) = delete;
    NmeaLogSource& operator=(const NmeaLogSource&) = delete;

    void Start(GpsSink& sink) override;
    void Stop() override;
    std::u16string FriendlyName() const override;

  private:
    void Play(GpsSink& sink);
    bool WaitFor(std::chrono::duration<double> delay);  // false when stopped meanwhile

    std::filesystem::path m_log;
    double m_speed;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
};

}  // namespace tavim::gps
