// A real gpsd on loopback, fed by gpsfake from an NMEA log, read through the four driver calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/device/tests/DeviceFixture.h"
#include "platform/gps/GpsApi.h"
#include "platform/gps/tests/FakeGpsDaemon.h"
#include "platform/gps/tests/Nmea.h"
#include "platform/system/Event.h"
#include "platform/system/WaitFunctions.h"

using tavim::testing::FakeDaemon;
using tavim::testing::FakeDaemonAvailable;
using tavim::testing::FreePort;
using tavim::testing::Nmea;

namespace {

GPS_POSITION EmptyPosition() {
    GPS_POSITION p{};
    p.dwVersion = GPS_VERSION_1;
    p.dwSize = sizeof p;
    return p;
}

GPS_DEVICE EmptyDevice() {
    GPS_DEVICE d{};
    d.dwVersion = GPS_VERSION_1;
    d.dwSize = sizeof d;
    return d;
}

class GpsdIntegrationTest : public tavim::testing::DeviceFixture {};

}  // namespace

TEST_F(GpsdIntegrationTest, PositionsFromARealDaemonThatThenGoesAway) {
    if (!FakeDaemonAvailable()) {
        GTEST_SKIP() << "gpsd and gpsfake are not installed";
    }
    const auto log = m_dir.Path() / "drive.nmea";
    {
        std::ofstream out(log, std::ios::binary);
        for (int i = 0; i < 60; ++i) {
            char time[16];
            std::snprintf(time, sizeof time, "0800%02d.00", i);
            out << Nmea(std::string("GPRMC,") + time +
                        ",A,3541.1493,N,05123.3012,E,10.0,45.0,210625,,,A");
            out << Nmea(std::string("GPGGA,") + time +
                        ",3541.1493,N,05123.3012,E,1,08,1.0,1200.0,M,-20.0,M,,");
            out << Nmea("GPGSA,A,3,04,05,09,12,24,25,29,31,,,,,1.8,1.0,1.5");
        }
    }
    const int port = FreePort();
    FakeDaemon daemon(log, port);
    ASSERT_TRUE(daemon.Started());
    MakeDevice({{"TAVIM_DEVICE_GPS", "gpsd://127.0.0.1:" + std::to_string(port)}});

    const HANDLE newLocation = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    const HANDLE deviceState = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    const HANDLE device = GPSOpenDevice(newLocation, deviceState, nullptr, 0);
    ASSERT_NE(device, nullptr);
    int positions = 0;
    GPS_POSITION p = EmptyPosition();
    for (int tries = 0; tries < 60 && positions < 3; ++tries) {
        if (WaitForSingleObject(newLocation, 500) == WAIT_OBJECT_0 &&
            GPSGetPosition(device, &p, 3000, 0) == ERROR_SUCCESS) {
            ++positions;
            EXPECT_NEAR(p.dblLatitude, 35.685821667, 1e-6);
            EXPECT_NEAR(p.dblLongitude, 51.388353333, 1e-6);
        }
    }
    ASSERT_EQ(positions, 3) << "no positions from gpsd on port " << port;
    EXPECT_NEAR(p.flSpeed, 10.0f, 0.01f);
    EXPECT_NEAR(p.flHeading, 45.0f, 0.01f);
    EXPECT_NE(p.FixQuality, GPS_FIX_QUALITY_UNKNOWN);
    EXPECT_NE(p.FixType, GPS_FIX_UNKNOWN);
    EXPECT_EQ(p.stUTCTime.wHour, 8);
    GPS_DEVICE state = EmptyDevice();
    ASSERT_EQ(GPSGetDeviceState(&state), ERROR_SUCCESS);
    EXPECT_EQ(state.dwServiceState, SERVICE_STATE_ON);
    EXPECT_EQ(state.dwDeviceState, SERVICE_STATE_ON);
    EXPECT_EQ(std::u16string(state.szGPSFriendlyName),
              Utf8ToUtf16("gpsd 127.0.0.1:" + std::to_string(port)));

    // The daemon goes away: the device says so and no position outlives its age.
    daemon.Stop();
    bool reconnecting = false;
    for (int tries = 0; tries < 20 && !reconnecting; ++tries) {
        WaitForSingleObject(deviceState, 500);
        state = EmptyDevice();
        GPSGetDeviceState(&state);
        reconnecting = state.dwDeviceState == SERVICE_STATE_STARTING_UP;
    }
    EXPECT_TRUE(reconnecting);
    WaitForSingleObject(newLocation, 300);
    EXPECT_EQ(GPSGetPosition(device, &p, 200, 0), ERROR_NO_DATA);
    EXPECT_EQ(GPSCloseDevice(device), ERROR_SUCCESS);
    CloseHandle(newLocation);
    CloseHandle(deviceState);
}
