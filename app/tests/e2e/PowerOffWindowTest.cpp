// The window display goes dark when the device is powered off, and a GPS fix reaching the
// settings page powers it on again.
#include <gtest/gtest.h>

#include "app/tests/e2e/ProgramFixture.h"
#include "platform/gps/tests/Nmea.h"
#include "platform/runtime/testing/XServer.h"
#include "platform/system/Power.h"

namespace tavim::testing {
namespace {

using namespace std::chrono_literals;

using PowerOffWindowTest = ProgramFixture;

// The brightest channel of a pixel 0x00RRGGBB.
int Brightest(std::uint32_t p) {
    return std::max({static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                     static_cast<int>(p & 0xFF)});
}

TEST_F(PowerOffWindowTest, ThePoweredOffDeviceShowsADarkScreenUntilAFixPowersItOn) {
    XServer x(1024, 768);
    TAVIM_REQUIRE_X_SERVER(x);
    // One fix at once, the next eight seconds later.
    const auto log = m_dir.Path() / "two.nmea";
    std::ofstream(log, std::ios::binary)
        << Nmea("GPGGA,080500.00,3541.1493,N,05123.3012,E,1,08,1.8,1200.0,M,-20.0,M,,")
        << Nmea("GPGGA,080508.00,3541.1493,N,05123.3012,E,1,08,1.8,1200.0,M,-20.0,M,,");
    m_variables[device::kGpsVariable] = "nmea:" + log.string();
    auto variables = WithScript("wait idle\nwait 15000\nquit\n");
    variables[device::kDisplayVariable] = "window";
    variables["DISPLAY"] = x.Display();
    variables["WAYLAND_DISPLAY"] = "";
    DeviceProgram tavim(TAVIM_PROGRAM, variables);
    const unsigned long window = x.WaitForWindow("Tavim - pocket device");
    ASSERT_NE(window, 0u);
    std::this_thread::sleep_for(1500ms);
    // The calendar tab's label area, grey 0x9B9B9B when lit.
    const auto tabPixel = [&] {
        const auto picture = x.Capture(window);
        const int scale = picture.width / 240;
        return picture.pixels.empty() ? 0u : picture.At(4 * scale, 312 * scale);
    };
    ASSERT_GT(Brightest(tabPixel()), 0x80);
    m_device->State().SetPowerState(POWER_STATE_OFF);
    std::this_thread::sleep_for(1000ms);
    EXPECT_LT(Brightest(tabPixel()), 0x30);
    // The second fix reaches the settings page, which asks for the power on.
    std::this_thread::sleep_for(7000ms);
    EXPECT_EQ(m_device->State().GetPowerState(), POWER_STATE_ON);
    EXPECT_GT(Brightest(tabPixel()), 0x80);
    EXPECT_EQ(tavim.Wait(30s), 0);
}

}  // namespace
}  // namespace tavim::testing
