// One GPS position from an NMEA line to GPSGetPosition: on the feeding thread, and handed to a
// worker that waits on the new-location event as the settings page's worker does.
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/gps/GpsApi.h"
#include "platform/gps/GpsDevice.h"
#include "platform/gps/NmeaParser.h"
#include "platform/system/Event.h"
#include "platform/system/WaitFunctions.h"

namespace {

std::string Line(int second) {
    char body[128];
    std::snprintf(body, sizeof body,
                  "GPRMC,0800%02d.00,A,3541.1493,N,05123.3012,E,10.0,45.0,210610,,", second % 60);
    unsigned checksum = 0;
    for (const char* c = body; *c; ++c) {
        checksum ^= static_cast<unsigned char>(*c);
    }
    char line[160];
    std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, checksum);
    return line;
}

GPS_POSITION Empty() {
    GPS_POSITION p{};
    p.dwVersion = GPS_VERSION_1;
    p.dwSize = sizeof p;
    return p;
}

void BM_ParseNmeaLine(benchmark::State& state) {
    const std::string line = Line(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tavim::gps::ParseNmeaSentence(line));
    }
}
BENCHMARK(BM_ParseNmeaLine);

void BM_NmeaLineToGetPosition(benchmark::State& state) {
    const HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    const HANDLE device = tavim::gps::OpenGpsDevice(nullptr, event, nullptr);
    const std::string line = Line(1);
    GPS_POSITION p = Empty();
    for (auto _ : state) {
        tavim::gps::FeedGpsDevice(device, line);
        WaitForSingleObject(event, 0);
        if (GPSGetPosition(device, &p, 3000, 0) != ERROR_SUCCESS) {
            state.SkipWithError("no position");
            break;
        }
        benchmark::DoNotOptimize(p);
    }
    GPSCloseDevice(device);
    CloseHandle(event);
}
BENCHMARK(BM_NmeaLineToGetPosition);

void BM_NmeaLineToWorkerThread(benchmark::State& state) {
    const HANDLE newLocation = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    const HANDLE handled = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    const HANDLE device = tavim::gps::OpenGpsDevice(nullptr, newLocation, nullptr);
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        GPS_POSITION p = Empty();
        while (WaitForSingleObject(newLocation, INFINITE) == WAIT_OBJECT_0 && !stop) {
            GPSGetPosition(device, &p, 3000, 0);
            SetEvent(handled);
        }
    });
    const std::string line = Line(1);
    for (auto _ : state) {
        tavim::gps::FeedGpsDevice(device, line);
        WaitForSingleObject(handled, INFINITE);
    }
    stop = true;
    SetEvent(newLocation);
    worker.join();
    GPSCloseDevice(device);
    CloseHandle(newLocation);
    CloseHandle(handled);
}
BENCHMARK(BM_NmeaLineToWorkerThread)->UseRealTime();

}  // namespace
