#include "platform/gps/NmeaLogSource.h"

#include <fstream>

#include "platform/base/CString.h"
#include "platform/gps/GpsApi.h"
#include "platform/gps/NmeaParser.h"

namespace tavim::gps {
namespace {

constexpr double kLongestPause = 5.0;  // seconds of the log

double SecondsOfDay(const GpsClock& clock) {
    return clock.hour * 3600.0 + clock.minute * 60.0 + clock.second + clock.millisecond / 1000.0;
}

}  // namespace

NmeaLogSource::NmeaLogSource(std::filesystem::path log, double speed)
    : m_log(std::move(log)), m_speed(speed > 0 ? speed : 1.0) {}

NmeaLogSource::~NmeaLogSource() {
    Stop();
}

void NmeaLogSource::Start(GpsSink& sink) {
    m_thread = std::thread([this, &sink] { Play(sink); });
}

void NmeaLogSource::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

std::u16string NmeaLogSource::FriendlyName() const {
    return u"NMEA log " + Utf8ToUtf16(m_log.filename().string());
}

bool NmeaLogSource::WaitFor(std::chrono::duration<double> delay) {
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, delay / m_speed, [this] { return m_stopping; });
    return !m_stopping;
}

void NmeaLogSource::Play(GpsSink& sink) {
    std::ifstream in(m_log, std::ios::binary);
    sink.OnSourceState(SERVICE_STATE_ON);
    NmeaReader reader;
    std::optional<double> lastTime;
    char buffer[512];
    while (in && WaitFor(std::chrono::seconds(0))) {
        in.read(buffer, sizeof buffer);
        const auto got = static_cast<std::size_t>(in.gcount());
        // Line by line, so that the pause comes before the sentence it belongs to.
        std::size_t start = 0;
        for (std::size_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n' && i + 1 < got) {
                continue;
            }
            for (const GpsObservation& o :
                 reader.Feed(std::string_view(buffer + start, i + 1 - start))) {
                if (o.time) {
                    const double now = SecondsOfDay(*o.time);
                    if (lastTime) {
                        double gap = now - *lastTime;
                        if (gap < -43200.0) {
                            gap += 86400.0;  // past midnight
                        }
                        if (gap > 0 &&
                            !WaitFor(std::chrono::duration<double>(std::min(gap, kLongestPause)))) {
                            return;
                        }
                    }
                    lastTime = now;
                }
                sink.OnObservation(o);
            }
            start = i + 1;
        }
    }
    // A last line without its line end still counts.
    for (const GpsObservation& o : reader.Feed("\n")) {
        sink.OnObservation(o);
    }
    sink.OnSourceState(SERVICE_STATE_OFF);
}

}  // namespace tavim::gps
