// The Qibla compass of the real program, headless: the arrow measured on the screen against the
// great-circle bearing to the Kaaba, for a place from the list and from GPS (an NMEA log and a
// real gpsd), towards true and magnetic north, standing and travelling, on both screens.
#include <cmath>
#include <optional>

#include "app/tests/e2e/ProgramFixture.h"
#include "pages/prayer/CompassDrawing.h"
#include "pages/prayer/MyDlg2.h"
#include "pages/prayer/tests/GreatCircleBearing.h"
#include "platform/gps/tests/FakeGpsDaemon.h"
#include "platform/gps/tests/Nmea.h"
#include "resources/SettingsPageIds.h"

namespace tavim::testing {
namespace {

namespace fs = std::filesystem;

// A receiver at the place with a speed (knots, as the receiver writes it) and a course, a fix a
// second for half a minute. Without a fix type it reports a position of unknown quality.
std::string FixesAt(double latitude, double longitude, int course, const std::string& knots,
                    bool fixType) {
    auto angle = [](double degrees, int width) {
        const double a = std::fabs(degrees);
        const int whole = static_cast<int>(a);
        char text[32];
        std::snprintf(text, sizeof text, "%0*d%07.4f", width, whole, (a - whole) * 60);
        return std::string(text);
    };
    const std::string where = angle(latitude, 2) + (latitude < 0 ? ",S," : ",N,") +
                              angle(longitude, 3) + (longitude < 0 ? ",W" : ",E");
    std::string log;
    for (int second = 0; second < 30; ++second) {
        char time[16];
        std::snprintf(time, sizeof time, "0800%02d.00", second);
        if (!fixType) {
            log += Nmea("GPGSA,A,1" + std::string(15, ','));
        }
        log += Nmea(std::string("GPRMC,") + time + ",A," + where + "," + knots + "," +
                    std::to_string(course) + ".0,210610,,,A");
        log += Nmea(std::string("GPGGA,") + time + "," + where + ",1,08,1.0,100.0,M,0.0,M,,");
    }
    return log;
}

// Where a figure of one colour lies around the compass's centre, between two distances: the
// mean direction of its pixels, degrees clockwise from up; none when it has too few pixels.
std::optional<double> DirectionOf(const Snapshot& shot, COLORREF colour, int cx, int cy,
                                  double nearest, double farthest) {
    double across = 0, up = 0;
    int count = 0;
    for (int y = cy - static_cast<int>(farthest); y <= cy + farthest; ++y) {
        for (int x = cx - static_cast<int>(farthest); x <= cx + farthest; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height || d < nearest ||
                d > farthest || shot.At(x, y) != colour) {
                continue;
            }
            across += (x - cx) / d;
            up += (cy - y) / d;
            ++count;
        }
    }
    if (count < 8) {
        return std::nullopt;
    }
    return std::fmod(std::atan2(across, up) * 180 / M_PI + 360, 360);
}

enum class Source { List, NmeaLog, Gpsd };

struct Case {
    const char* name;
    const char* screen;
    int dpi;
    Source source;
    double latitude, longitude;  // Karaj's from the list
    int course;                  // of the receiver; the list gives no heading
    bool trueNorth;
    const char* knots = "10.0";
    bool fixType = true;  // without one the fix is of unknown quality
    // The heading the settings page shows and the compass turns back by: the course, or 0 at
    // rest and without a fix.
    int shownHeading = course;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class QiblaArrowTest : public ProgramFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(QiblaArrowTest, PointsAtTheKaabaFromTheChosenNorthAsTheDeviceFacesItsCourse) {
    const Case& c = GetParam();
    const bool large = std::string(c.screen) == "480x640";
    m_variables[device::kScreenVariable] = c.screen;
    m_variables[device::kDpiVariable] = std::to_string(c.dpi);
    std::optional<FakeDaemon> daemon;
    const fs::path log = m_dir.Path() / "fixes.nmea";
    if (c.source != Source::List) {
        std::ofstream out(log, std::ios::binary);
        for (int round = 0; round < (c.source == Source::Gpsd ? 10 : 1); ++round) {
            out << FixesAt(c.latitude, c.longitude, c.course, c.knots, c.fixType);
        }
    }
    if (c.source == Source::NmeaLog) {
        m_variables[device::kGpsVariable] = "nmea:" + log.string();
    } else if (c.source == Source::Gpsd) {
        if (!FakeDaemonAvailable()) {
            GTEST_SKIP() << "gpsd and gpsfake are not installed";
        }
        const int port = FreePort();
        daemon.emplace(log, port);
        ASSERT_TRUE(daemon->Started());
        m_variables[device::kGpsVariable] = "gpsd://127.0.0.1:" + std::to_string(port);
    }
    JoinDevice();

    std::string script = "wait idle\npick 1000 1\n";
    if (c.source == Source::List) {
        script +=
            "click 1170\n"
            "pick 1168 \"Iran(Islamic Republic of)\"\n"
            "pick 1172 \"Alborz\"\n"
            "pick 1173 \"Karaj\"\n"
            "click 1167\n";
    } else {
        script += "wait 2500\n";  // the first fixes
    }
    // Up until the compass and its north radios clear the tab bar.
    script += large ? "drag 60 400 60 100\ndrag 60 400 60 100\n"
                    : "drag 60 200 60 120\ndrag 60 200 60 120\n";
    if (c.trueNorth) {
        script += "click 1177\n";
    }
    script +=
        "wait idle\ndump compass.json\nsnapshot compass.png\n"
        "pick 1000 2\ndump settings.json\nquit\n";
    ASSERT_EQ(Run(TAVIM_PROGRAM, script), 0);

    const WindowDump dump(Out("compass.json"));
    EXPECT_EQ(dump.Window(1177).value("checked", -1), c.trueNorth ? 1 : 0);
    EXPECT_EQ(dump.Window(1169).value("checked", -1), c.source == Source::List ? 0 : 1);
    EXPECT_NE(dump.Text(1154), "0");  // the times of a place: the position has arrived

    // The fixture's device stands at 21 June 2010.
    const double declination =
        c.trueNorth ? 0.0 : MyDlg2::GetDeclination(c.latitude, c.longitude, 2010, 6, 21);
    const int heading = c.shownHeading;
    // Both pages agree on the heading.
    if (c.source != Source::List) {
        EXPECT_EQ(WindowDump(Out("settings.json")).Text(IDC_HEADING),
                  heading == 0 ? ".0000" : std::to_string(heading) + ".0000");
    }
    const double qibla = GreatCircleBearing(c.latitude, c.longitude) - declination - heading;

    const int width = large ? 480 : 240;
    const CompassGeometry g = CompassGeometryFor(width, dump.Rect(1165)[1]);
    const auto shot = LoadSnapshot(Out("compass.png"));
    ASSERT_TRUE(shot);
    fs::create_directories(SNAPSHOT_DIR);
    fs::copy_file(Out("compass.png"), fs::path(SNAPSHOT_DIR) / (std::string(c.name) + ".png"),
                  fs::copy_options::overwrite_existing);
    ASSERT_LT(g.cy + g.outerRadius, shot->height - width / 8) << "the compass lies under the tabs";
    // The white arrow's tip in the ring between the two discs. The whole-degree bearing, the
    // drawing's whole-pixel corners and the measure allow three and a half degrees at 240 x 320;
    // each of the faults this guards against turns the arrow by eight degrees or more.
    const auto arrow =
        DirectionOf(*shot, 0xFFFFFF, g.cx, g.cy, g.innerRadius + 2.0, g.outerRadius - 2.0);
    ASSERT_TRUE(arrow) << "no white arrow in the ring";
    EXPECT_LE(std::fabs(DirectionApart(*arrow, qibla)), 3.5)
        << "drawn " << *arrow << ", the Qibla " << std::fmod(qibla + 720, 360);
    // The short red arrow over the inner disc points the same way (it is thin, so measured
    // coarser).
    const auto inner =
        DirectionOf(*shot, 0x0000FF, g.cx, g.cy, g.pointerLength / 2.0, g.pointerLength - 2.0);
    ASSERT_TRUE(inner);
    EXPECT_LE(std::fabs(DirectionApart(*inner, qibla)), 8) << "drawn " << *inner;
    // The blue heading pointer stands opposite the course, as seen from the device.
    const auto pointer =
        DirectionOf(*shot, 0xFF0000, g.cx, g.cy, 2.0 * g.smallUnit, g.innerRadius - 4.0);
    ASSERT_TRUE(pointer);
    EXPECT_LE(std::fabs(DirectionApart(*pointer, 180.0 - heading)), 6) << "drawn " << *pointer;
}

// Karaj's position as the list gives it; Tehran and Medina as receivers give them.
constexpr double kKarajLatitude = 35.8233333333333, kKarajLongitude = 50.9894444444444;

INSTANTIATE_TEST_SUITE_P(
    Places, QiblaArrowTest,
    ::testing::Values(Case{"qibla-list-magnetic-240x320", "240x320", 96, Source::List,
                           kKarajLatitude, kKarajLongitude, 0, false},
                      Case{"qibla-list-true-240x320", "240x320", 96, Source::List, kKarajLatitude,
                           kKarajLongitude, 0, true},
                      Case{"qibla-gps-true-240x320", "240x320", 96, Source::NmeaLog, 35.6858,
                           51.3884, 0, true},
                      Case{"qibla-gps-east-magnetic-240x320", "240x320", 96, Source::NmeaLog,
                           35.6858, 51.3884, 90, false},
                      Case{"qibla-gpsd-medina-true-480x640", "480x640", 192, Source::Gpsd, 24.4686,
                           39.6142, 0, true},
                      Case{"qibla-gps-south-west-magnetic-480x640", "480x640", 192, Source::NmeaLog,
                           35.6858, 51.3884, 225, false},
                      Case{"qibla-list-magnetic-480x640", "480x640", 192, Source::List,
                           kKarajLatitude, kKarajLongitude, 0, false},
                      // The heading counts only from a mean speed of 3 km/h and with a fix:
                      // 1.61987042 knots is 3 km/h exactly in the read-out's arithmetic.
                      Case{"qibla-gps-at-rest-true-240x320", "240x320", 96, Source::NmeaLog,
                           35.6858, 51.3884, 250, true, "0.2", true, 0},
                      Case{"qibla-gps-below-3-kmh-true-240x320", "240x320", 96, Source::NmeaLog,
                           35.6858, 51.3884, 250, true, "1.6198", true, 0},
                      Case{"qibla-gps-at-3-kmh-true-240x320", "240x320", 96, Source::NmeaLog,
                           35.6858, 51.3884, 250, true, "1.61987042", true, 250},
                      Case{"qibla-gps-east-6-knots-true-240x320", "240x320", 96, Source::NmeaLog,
                           35.6858, 51.3884, 90, true, "6.0", true, 90},
                      Case{"qibla-gps-unknown-fix-true-240x320", "240x320", 96, Source::NmeaLog,
                           35.6858, 51.3884, 250, true, "10.0", false, 0}),
    [](const auto& param) {
        std::string name = param.param.name;
        for (char& ch : name) {
            if (ch == '-') {
                ch = '_';
            }
        }
        return name;
    });

}  // namespace
}  // namespace tavim::testing
