#include "platform/gps/GpsdSource.h"

#include <gps.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>

#include "platform/base/CString.h"
#include "platform/gps/GpsApi.h"

namespace tavim::gps {
namespace {

constexpr double kKnotsPerMetreSecond = 1.0 / 0.514444;

// The report's time and date.
void ObserveTime(const gps_data_t& data, GpsObservation& o) {
    const gps_fix_t& fix = data.fix;
    if ((data.set & TIME_SET) && fix.time.tv_sec > 0) {
        std::tm utc{};
        const std::time_t seconds = fix.time.tv_sec;
        if (gmtime_r(&seconds, &utc)) {
            o.time = GpsClock{utc.tm_hour, utc.tm_min, utc.tm_sec,
                              static_cast<int>(fix.time.tv_nsec / 1'000'000)};
            o.date = GpsDate{utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
        }
    }
}

// The fix's mode, and with a fix its position, motion, heights and magnetic variation.
void ObserveFix(const gps_data_t& data, GpsObservation& o) {
    const gps_fix_t& fix = data.fix;
    if (data.set & MODE_SET) {
        o.fixType = fix.mode >= MODE_3D ? 2 : fix.mode == MODE_2D ? 1 : 0;
        if (fix.mode < MODE_2D) {
            o.fixQuality = 0;
        }
    }
    const bool hasFix = fix.mode >= MODE_2D;
    if (hasFix && (data.set & LATLON_SET) && PlausibleLatitude(fix.latitude) &&
        PlausibleLongitude(fix.longitude)) {
        o.latitude = fix.latitude;
        o.longitude = fix.longitude;
        o.fixQuality = fix.status == STATUS_DGPS_FIX ? 2 : 1;
        if ((data.set & SPEED_SET) && PlausibleSpeedKnots(fix.speed * kKnotsPerMetreSecond)) {
            o.speedKnots = fix.speed * kKnotsPerMetreSecond;
        }
        if ((data.set & TRACK_SET) && PlausibleHeading(fix.track)) {
            o.headingDegrees = fix.track;
        }
        if (fix.mode >= MODE_3D && (data.set & ALTITUDE_SET)) {
            if (PlausibleAltitude(fix.altMSL)) {
                o.altitudeSeaLevel = fix.altMSL;
            }
            if (PlausibleAltitude(fix.altHAE)) {
                o.altitudeEllipsoid = fix.altHAE;
            }
        }
        if (std::isfinite(fix.magnetic_var) && std::fabs(fix.magnetic_var) <= 180.0) {
            o.magneticVariation = fix.magnetic_var;
        }
    }
}

// The dilutions of precision and the satellites used and in view.
void ObserveSky(const gps_data_t& data, GpsObservation& o) {
    if (data.set & SATELLITE_SET) {
        if (PlausibleDop(data.dop.pdop)) {
            o.pdop = data.dop.pdop;
        }
        if (PlausibleDop(data.dop.hdop)) {
            o.hdop = data.dop.hdop;
        }
        if (PlausibleDop(data.dop.vdop)) {
            o.vdop = data.dop.vdop;
        }
        if (data.satellites_used >= 0 && data.satellites_used <= 99) {
            o.satellitesUsed = data.satellites_used;
        }
        if (data.satellites_visible >= 0 && data.satellites_visible <= MAXCHANNELS) {
            o.satellitesInView = data.satellites_visible;
            std::vector<GpsSatellite> inView;
            std::vector<int> used;
            for (int i = 0; i < data.satellites_visible; ++i) {
                const satellite_t& s = data.skyview[i];
                if (s.PRN <= 0 || s.PRN > 999) {
                    continue;
                }
                GpsSatellite satellite{s.PRN, std::nullopt, std::nullopt, std::nullopt};
                if (std::isfinite(s.elevation) && s.elevation >= 0 && s.elevation <= 90) {
                    satellite.elevation = static_cast<int>(s.elevation);
                }
                if (std::isfinite(s.azimuth) && s.azimuth >= 0 && s.azimuth < 360) {
                    satellite.azimuth = static_cast<int>(s.azimuth);
                }
                if (std::isfinite(s.ss) && s.ss >= 0 && s.ss < 100) {
                    satellite.snr = static_cast<int>(s.ss);
                }
                inView.push_back(satellite);
                if (s.used) {
                    used.push_back(s.PRN);
                }
            }
            o.inView = std::move(inView);
            o.usedPrns = std::move(used);
        }
    }
}

// What a report of the daemon carried, checked as any other source's data.
GpsObservation Observe(const gps_data_t& data) {
    GpsObservation o;
    ObserveTime(data, o);
    ObserveFix(data, o);
    ObserveSky(data, o);
    return o;
}

}  // namespace

// What the source and its thread share. The sink is called only under the mutex, and is null
// once the source has stopped.
struct GpsdSource::Shared {
    std::string host, port;
    int wake = eventfd(0, EFD_CLOEXEC);  // ends the thread's waits
    std::mutex mutex;
    GpsSink* sink = nullptr;
    bool finished = false;
    std::condition_variable finishedChanged;

    ~Shared() {
        if (wake >= 0) {
            close(wake);
        }
    }
    // Hands something to the sink; false when the source has stopped.
    template <typename Call>
    bool Deliver(Call&& call) {
        std::lock_guard lock(mutex);
        if (!sink) {
            return false;
        }
        call(*sink);
        return true;
    }
    bool Pause(int milliseconds) {  // false when stopped meanwhile
        pollfd fd{wake, POLLIN, 0};
        return poll(&fd, 1, milliseconds) == 0;
    }
};

GpsdSource::GpsdSource(std::string host, std::string port)
    : m_host(std::move(host)), m_port(std::move(port)) {}

GpsdSource::~GpsdSource() {
    Stop();
}

bool GpsdSource::Answers(const std::string& host, const std::string& port) {
    gps_data_t data{};
    if (gps_open(host.c_str(), port.c_str(), &data) != 0) {
        return false;
    }
    gps_close(&data);
    return true;
}

void GpsdSource::Start(GpsSink& sink) {
    m_shared = std::make_shared<Shared>();
    m_shared->host = m_host;
    m_shared->port = m_port;
    m_shared->sink = &sink;
    std::thread([shared = m_shared] {
        Run(shared);
        std::lock_guard lock(shared->mutex);
        shared->finished = true;
        shared->finishedChanged.notify_all();
    }).detach();
}

void GpsdSource::Stop() {
    if (!m_shared) {
        return;
    }
    std::unique_lock lock(m_shared->mutex);
    m_shared->sink = nullptr;
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(m_shared->wake, &one, sizeof one);
    // A connection that hangs in the host's network stack is not waited for.
    m_shared->finishedChanged.wait_for(lock, std::chrono::seconds(2),
                                       [this] { return m_shared->finished; });
    lock.unlock();
    m_shared.reset();
}

std::u16string GpsdSource::FriendlyName() const {
    return Utf8ToUtf16("gpsd " + m_host + ":" + m_port);
}

void GpsdSource::Run(const std::shared_ptr<Shared>& shared) {
    auto state = [&](DWORD value) {
        return shared->Deliver([value](GpsSink& sink) { sink.OnSourceState(value); });
    };
    while (state(SERVICE_STATE_STARTING_UP)) {
        gps_data_t data{};
        if (gps_open(shared->host.c_str(), shared->port.c_str(), &data) != 0) {
            if (!shared->Pause(1000)) {
                return;
            }
            continue;
        }
        gps_stream(&data, WATCH_ENABLE | WATCH_JSON, nullptr);
        bool connected = state(SERVICE_STATE_ON);
        bool stopped = !connected;
        while (connected) {
            pollfd fds[2] = {{static_cast<int>(data.gps_fd), POLLIN, 0}, {shared->wake, POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) {
                continue;
            }
            if (fds[1].revents != 0) {
                stopped = true;
                break;
            }
            // Every report the daemon has sent so far.
            do {
                data.set = 0;
                if (gps_read(&data, nullptr, 0) < 0) {
                    connected = false;
                    break;
                }
                const GpsObservation o = Observe(data);
                if (!o.Empty() &&
                    !shared->Deliver([&o](GpsSink& sink) { sink.OnObservation(o); })) {
                    connected = false;
                    stopped = true;
                    break;
                }
            } while (gps_waiting(&data, 0));
            if (fds[0].revents & (POLLHUP | POLLERR)) {
                connected = false;
            }
        }
        gps_close(&data);
        if (stopped || !shared->Pause(1000)) {
            return;
        }
    }
}

}  // namespace tavim::gps
