#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/LastError.h"
#include "platform/device/tests/DeviceFixture.h"
#include "platform/gps/GpsApi.h"
#include "platform/gps/GpsDevice.h"
#include "platform/gps/GpsdSource.h"
#include "platform/gps/NmeaLogSource.h"
#include "platform/gps/tests/Nmea.h"
#include "platform/system/Event.h"
#include "platform/system/Thread.h"
#include "platform/system/WaitFunctions.h"

using tavim::testing::Nmea;

namespace {

GPS_POSITION EmptyPosition() {
    GPS_POSITION p{};
    p.dwVersion = GPS_VERSION_1;
    p.dwSize = sizeof p;
    return p;
}

class GpsDriverTest : public tavim::testing::DeviceFixture {
  protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        m_newLocation = CreateEvent(nullptr, FALSE, FALSE, nullptr);
        m_deviceState = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    }
    void TearDown() override {
        CloseHandle(m_newLocation);
        CloseHandle(m_deviceState);
        DeviceFixture::TearDown();
    }
    HANDLE m_newLocation = nullptr;
    HANDLE m_deviceState = nullptr;
};

const std::string kFix = Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,10.0,45.0,210610,,") +
                         Nmea("GPGGA,080001,3541.1493,N,05123.3012,E,1,07,1.1,1200.0,M,-20.0,M,,") +
                         Nmea("GPGSA,A,3,04,05,09,12,24,25,29,,,,,,2.0,1.1,1.7");

}  // namespace

TEST_F(GpsDriverTest, APositionFromTheStreamWithItsValidFields) {
    const HANDLE device = tavim::gps::OpenGpsDevice(nullptr, m_newLocation, m_deviceState);
    ASSERT_NE(device, nullptr);
    GPS_POSITION p = EmptyPosition();
    EXPECT_EQ(GPSGetPosition(device, &p, 3000, 0), ERROR_NO_DATA);
    EXPECT_EQ(WaitForSingleObject(m_newLocation, 0), WAIT_TIMEOUT);

    ASSERT_TRUE(tavim::gps::FeedGpsDevice(device, kFix));
    EXPECT_EQ(WaitForSingleObject(m_newLocation, 0), WAIT_OBJECT_0);
    ASSERT_EQ(GPSGetPosition(device, &p, 3000, 0), ERROR_SUCCESS);
    EXPECT_EQ(p.dwVersion, GPS_VERSION_1);
    EXPECT_EQ(p.dwSize, 344u);
    EXPECT_NEAR(p.dblLatitude, 35.685821667, 1e-9);
    EXPECT_NEAR(p.dblLongitude, 51.388353333, 1e-9);
    EXPECT_FLOAT_EQ(p.flSpeed, 10.0f);
    EXPECT_FLOAT_EQ(p.flHeading, 45.0f);
    EXPECT_EQ(p.stUTCTime.wYear, 2010);
    EXPECT_EQ(p.stUTCTime.wDayOfWeek, 1);
    EXPECT_EQ(p.stUTCTime.wHour, 8);
    EXPECT_EQ(p.stUTCTime.wSecond, 1);
    EXPECT_EQ(p.FixQuality, GPS_FIX_QUALITY_GPS);
    EXPECT_EQ(p.FixType, GPS_FIX_3D);
    EXPECT_FLOAT_EQ(p.flPositionDilutionOfPrecision, 2.0f);
    EXPECT_EQ(p.dwSatelliteCount, 7u);
    EXPECT_FLOAT_EQ(p.flAltitudeWRTSeaLevel, 1200.0f);
    const DWORD expected =
        GPS_VALID_UTC_TIME | GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE | GPS_VALID_SPEED |
        GPS_VALID_HEADING | GPS_VALID_ALTITUDE_WRT_SEA_LEVEL | GPS_VALID_ALTITUDE_WRT_ELLIPSOID |
        GPS_VALID_POSITION_DILUTION_OF_PRECISION | GPS_VALID_HORIZONTAL_DILUTION_OF_PRECISION |
        GPS_VALID_VERTICAL_DILUTION_OF_PRECISION | GPS_VALID_SATELLITE_COUNT |
        GPS_VALID_SATELLITES_USED_PRNS;
    EXPECT_EQ(p.dwValidFields, expected);

    // The fix is lost: still the position of a moment ago, now saying so.
    tavim::gps::FeedGpsDevice(
        device, Nmea("GPGGA,080002,,,,,0,00,,,M,,M,,") + Nmea("GPGSA,A,1,,,,,,,,,,,,,,,"));
    ASSERT_EQ(GPSGetPosition(device, &p, 3000, 0), ERROR_SUCCESS);
    EXPECT_EQ(p.FixQuality, GPS_FIX_QUALITY_UNKNOWN);
    EXPECT_EQ(p.FixType, GPS_FIX_UNKNOWN);
    EXPECT_EQ(p.stUTCTime.wSecond, 2);
    EXPECT_NEAR(p.dblLatitude, 35.685821667, 1e-9);

    // Older than the maximum age: nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(GPSGetPosition(device, &p, 10, 0), ERROR_NO_DATA);
    EXPECT_EQ(p.dblLatitude, 0.0);
    EXPECT_EQ(p.dwValidFields, 0u);
    EXPECT_EQ(GPSCloseDevice(device), ERROR_SUCCESS);
    EXPECT_EQ(GPSCloseDevice(device), ERROR_INVALID_HANDLE);
}

TEST_F(GpsDriverTest, BrokenInputNeverYieldsAPosition) {
    const HANDLE device = tavim::gps::OpenGpsDevice(nullptr, m_newLocation, nullptr);
    std::string broken = kFix;
    broken[20] ^= 1;                                              // checksum mismatch in the RMC
    broken = broken.substr(0, broken.find("GPGGA") + 30) + "\n";  // the GGA cut short
    broken += std::string("\xff\xfe\x00\x01", 4) + "\n";
    broken += Nmea("GPRMC,080001,A,3541.1493,N,05123.3012,E,5000,45.0,210610,,");
    ASSERT_TRUE(tavim::gps::FeedGpsDevice(device, broken));
    GPS_POSITION p = EmptyPosition();
    EXPECT_EQ(GPSGetPosition(device, &p, 3000, 0), ERROR_NO_DATA);
    EXPECT_EQ(WaitForSingleObject(m_newLocation, 0), WAIT_TIMEOUT);
    GPSCloseDevice(device);
}

TEST_F(GpsDriverTest, WrongCallsAreRefused) {
    GPS_POSITION p = EmptyPosition();
    EXPECT_EQ(GPSGetPosition(nullptr, &p, 3000, 0), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GPSGetPosition(m_newLocation, &p, 3000, 0), ERROR_INVALID_HANDLE);
    const HANDLE device = tavim::gps::OpenGpsDevice(nullptr, nullptr, nullptr);
    p.dwSize = 100;
    EXPECT_EQ(GPSGetPosition(device, &p, 3000, 0), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GPSGetPosition(device, nullptr, 3000, 0), ERROR_INVALID_PARAMETER);
    GPSCloseDevice(device);
    EXPECT_EQ(GPSOpenDevice(m_newLocation, m_deviceState, u"GPS1:", 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(tavim::gps::OpenGpsDevice(nullptr, reinterpret_cast<HANDLE>(0x4), nullptr), nullptr);
}

TEST_F(GpsDriverTest, NoSourceOrAMissingLogFailsTheOpen) {
    MakeDevice({{"TAVIM_DEVICE_GPS", "none"}});
    EXPECT_EQ(GPSOpenDevice(m_newLocation, m_deviceState, nullptr, 0), nullptr);
    EXPECT_EQ(HRESULT_FROM_WIN32(GetLastError()), static_cast<HRESULT>(0x80070037u));
    // A log that was there at the device's start and is gone by the open.
    const auto gone = m_dir.Path() / "gone.nmea";
    std::ofstream(gone).flush();
    MakeDevice({{"TAVIM_DEVICE_GPS", "nmea:" + gone.string()}});
    std::filesystem::remove(gone);
    EXPECT_EQ(GPSOpenDevice(m_newLocation, m_deviceState, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // The default daemon, where none answers.
    MakeDevice({{"TAVIM_DEVICE_GPS", ""}});
    if (!tavim::gps::GpsdSource::Answers("127.0.0.1", "2947")) {
        EXPECT_EQ(GPSOpenDevice(m_newLocation, m_deviceState, nullptr, 0), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_DEV_NOT_EXIST);
    }
    GPS_DEVICE state{};
    state.dwVersion = GPS_VERSION_1;
    state.dwSize = sizeof state;
    ASSERT_EQ(GPSGetDeviceState(&state), ERROR_SUCCESS);
    EXPECT_EQ(state.dwServiceState, SERVICE_STATE_OFF);
}

TEST_F(GpsDriverTest, ALogPlaysAtItsOwnPaceThenTheDeviceGoesOff) {
    const auto log = m_dir.Path() / "trip.nmea";
    {
        std::ofstream out(log, std::ios::binary);
        for (int i = 0; i < 4; ++i) {
            const std::string time = "080000." + std::to_string(2 * i) + "0";  // 0.2 s apart
            out << Nmea("GPRMC," + time + ",A,3541.1493,N,05123.30" + std::to_string(i) +
                        "0,E,10.0,45.0,210610,,");
            out << "$GPGGA,garbage*00\r\n";
        }
    }
    MakeDevice({{"TAVIM_DEVICE_GPS", "nmea:" + log.string()}});
    const auto started = std::chrono::steady_clock::now();
    const HANDLE device = GPSOpenDevice(m_newLocation, m_deviceState, nullptr, 0);
    ASSERT_NE(device, nullptr);
    std::vector<double> longitudes;
    HANDLE events[2] = {m_newLocation, m_deviceState};
    bool ended = false;
    while (!ended) {
        const DWORD which = WaitForMultipleObjects(2, events, FALSE, 10000);
        ASSERT_NE(which, WAIT_TIMEOUT);
        if (which == WAIT_OBJECT_0) {
            GPS_POSITION p = EmptyPosition();
            if (GPSGetPosition(device, &p, 3000, 0) == ERROR_SUCCESS &&
                (longitudes.empty() || longitudes.back() != p.dblLongitude)) {
                longitudes.push_back(p.dblLongitude);
            }
        } else {
            GPS_DEVICE state{};
            state.dwVersion = GPS_VERSION_1;
            state.dwSize = sizeof state;
            GPSGetDeviceState(&state);
            EXPECT_EQ(std::u16string(state.szGPSFriendlyName), u"NMEA log trip.nmea");
            ended = state.dwDeviceState == SERVICE_STATE_OFF;
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - started;
    EXPECT_GE(elapsed, std::chrono::milliseconds(590));  // three steps of 0.2 s
    ASSERT_EQ(longitudes.size(), 4u);
    EXPECT_NEAR(longitudes[3] - longitudes[0], 0.003 / 60.0, 1e-9);  // 0.003 minutes
    EXPECT_EQ(GPSCloseDevice(device), ERROR_SUCCESS);
}

TEST_F(GpsDriverTest, ADaemonThatNeverAnswersDoesNotHoldUpTheClose) {
    // An address that takes no connections: the connection hangs or fails, and either way the
    // close comes back.
    MakeDevice({{"TAVIM_DEVICE_GPS", "gpsd://10.255.255.1:2947"}});
    const HANDLE device = GPSOpenDevice(m_newLocation, m_deviceState, nullptr, 0);
    ASSERT_NE(device, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    GPS_POSITION p = EmptyPosition();
    EXPECT_EQ(GPSGetPosition(device, &p, 3000, 0), ERROR_NO_DATA);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(GPSCloseDevice(device), ERROR_SUCCESS);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

namespace {

// The settings page's worker: waits on new location, device state and exit, in that order.
struct Worker {
    HANDLE events[3] = {};
    HANDLE device = nullptr;
    std::mutex mutex;
    std::vector<double> latitudes;  // guarded by mutex
};

UINT WorkerProc(LPVOID parameter) {
    auto* worker = static_cast<Worker*>(parameter);
    GPS_POSITION position = EmptyPosition();
    GPS_DEVICE state{};
    state.dwVersion = GPS_VERSION_1;
    state.dwSize = sizeof state;
    for (;;) {
        const DWORD which = WaitForMultipleObjects(3, worker->events, FALSE, INFINITE);
        if (which == WAIT_OBJECT_0 + 0) {
            ResetEvent(worker->events[0]);
            if (GPSGetPosition(worker->device, &position, 3000, 0) == ERROR_SUCCESS) {
                std::lock_guard lock(worker->mutex);
                worker->latitudes.push_back(position.dblLatitude);
            }
        } else if (which == WAIT_OBJECT_0 + 1) {
            ResetEvent(worker->events[1]);
            GPSGetDeviceState(&state);
        } else {
            ResetEvent(worker->events[2]);
            return 0;
        }
    }
}

}  // namespace

TEST_F(GpsDriverTest, AWorkerThreadTakesEveryPositionTheDriverSignals) {
    Worker worker;
    worker.events[0] = m_newLocation;
    worker.events[1] = m_deviceState;
    worker.events[2] = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    worker.device = tavim::gps::OpenGpsDevice(nullptr, m_newLocation, m_deviceState);
    CWinThread* thread = AfxBeginThread(&WorkerProc, &worker, THREAD_PRIORITY_NORMAL, 0, 0);
    ASSERT_NE(thread, nullptr);
    for (int i = 0; i < 50; ++i) {
        char body[100];
        std::snprintf(body, sizeof body,
                      "GPRMC,0800%02d,A,35%02d.0000,N,05123.3012,E,10.0,45.0,210610,,", i, i);
        tavim::gps::FeedGpsDevice(worker.device, Nmea(body));
        // Each position is taken before the next comes, as a receiver's second apart.
        for (int spin = 0; spin < 1000; ++spin) {
            std::lock_guard lock(worker.mutex);
            if (worker.latitudes.size() == static_cast<std::size_t>(i) + 1) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    SetEvent(worker.events[2]);
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
    CloseHandle(thread->m_hThread);
    EXPECT_EQ(GPSCloseDevice(worker.device), ERROR_SUCCESS);
    CloseHandle(worker.events[2]);
    ASSERT_EQ(worker.latitudes.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_DOUBLE_EQ(worker.latitudes[i], 35.0 + i / 60.0);
    }
}
