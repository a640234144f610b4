// Every way Tavim ends, each many times, while its GPS receiver is fed at 10 Hz and the machine
// is busy: the calendar's EXIT, the window's close button on a real X server, a script's quit,
// SIGTERM (once, or twice in a row) and SIGINT. Each end is orderly and answers 0: no crash, no
// hang. Half of the starts (all but EXIT's) end during a start whose "File Error!" box is still
// open, on a device with a folder in place of its settings file; some quits come while the
// place chooser is open. TAVIM_END_ROUNDS sets how many ends of each way run.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "app/tests/e2e/ProgramFixture.h"
#include "platform/gps/tests/Nmea.h"
#include "platform/runtime/testing/XServer.h"

#ifndef TAVIM_END_ROUNDS_DEFAULT
#define TAVIM_END_ROUNDS_DEFAULT 20
#endif

namespace tavim::testing {
namespace {

using namespace std::chrono_literals;

enum class Way { exit, close, quit, terminate, interrupt };

struct WayCase {
    Way way;
    const char* name;
};

constexpr WayCase kWays[] = {{Way::exit, "EXIT"},
                             {Way::close, "close"},
                             {Way::quit, "quit"},
                             {Way::terminate, "SIGTERM"},
                             {Way::interrupt, "SIGINT"}};

int Rounds() {
    const char* value = std::getenv("TAVIM_END_ROUNDS");
    const int rounds = value ? std::atoi(value) : TAVIM_END_ROUNDS_DEFAULT;
    return rounds > 0 ? rounds : TAVIM_END_ROUNDS_DEFAULT;
}

// Threads that keep every core busy while they live: the races of an end show under load.
class BusyMachine {
  public:
    BusyMachine() {
        const unsigned count = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i) {
            m_threads.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!m_stop.load(std::memory_order_relaxed)) {
                    spin = spin + 1;
                }
            });
        }
    }
    ~BusyMachine() {
        m_stop = true;
        for (auto& t : m_threads) {
            t.join();
        }
    }

  private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

struct Tally {
    int ends = 0;
    int clean = 0;
    int crashes = 0;
    int hangs = 0;
    int otherCodes = 0;
};

class EndsTest : public ProgramFixture {
  protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // Ten fixes a second for two minutes, moving a little north each time.
        const auto log = m_dir.Path() / "ten-hertz.nmea";
        std::ofstream out(log, std::ios::binary);
        for (int tenth = 0; tenth < 1200; ++tenth) {
            char time[16];
            char latitude[16];
            std::snprintf(time, sizeof time, "08%02d%02d.%d0", 5 + tenth / 600, tenth / 10 % 60,
                          tenth % 10);
            std::snprintf(latitude, sizeof latitude, "3541.%04d", 1000 + tenth);
            out << Nmea(std::string("GPRMC,") + time + ",A," + latitude +
                        ",N,05123.3012,E,10.0,45.0,210610,,,A")
                << Nmea(std::string("GPGGA,") + time + "," + latitude +
                        ",N,05123.3012,E,1,08,1.0,1200.0,M,-20.0,M,,");
        }
        m_variables[device::kGpsVariable] = "nmea:" + log.string();
    }

    // A device that Tavim has run on, or one whose settings file cannot be read (a folder in
    // its place), whose start stops at its "File Error!" box.
    void PrepareDevice(bool boxAtStart) {
        std::filesystem::remove_all(Storage("Windows/data.bin"));
        if (boxAtStart) {
            std::filesystem::create_directories(Storage("Windows/data.bin"));
        } else {
            WriteSettings([](SettingsRecord&) {});
        }
    }

    // One end of the way; the tally says how it went, and a failure names the round.
    void EndOnce(const WayCase& c, int round, XServer* x, Tally& tally) {
        const bool box = c.way != Way::exit && round % 2 == 1;
        const bool chooser = c.way == Way::quit && round % 4 == 2;
        const int delayMs = round * 37 % 300;
        PrepareDevice(box);
        std::filesystem::remove(Out("ready.json"));
        std::string script = "wait idle\n";
        switch (c.way) {
            case Way::exit:
                // The page slides up first: its EXIT lies below the tabs on this screen.
                script += "wait " + std::to_string(delayMs) +
                          "\ndrag 32 120 32 20\nclick 1167\nwait 60000\n";
                break;
            case Way::quit:
                if (chooser) {
                    script += "pick 1000 1\nclick 1170\n";
                }
                script += "wait " + std::to_string(delayMs) + "\nquit\n";
                break;
            default:
                script += "dump ready.json\nwait 60000\n";
                break;
        }
        auto variables = WithScript(script);
        if (c.way == Way::close) {
            variables[device::kDisplayVariable] = "window";
            variables["DISPLAY"] = x->Display();
            variables["WAYLAND_DISPLAY"] = "";
        }
        const auto errors = Out("errors.txt");
        DeviceProgram tavim(TAVIM_PROGRAM, variables, {}, errors);
        ASSERT_TRUE(tavim.Started());
        if (c.way == Way::close || c.way == Way::terminate || c.way == Way::interrupt) {
            ASSERT_TRUE(WaitForFile(Out("ready.json"), 60s)) << c.name << " round " << round;
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        }
        switch (c.way) {
            case Way::close:
                ASSERT_NE(x->WaitForWindow("Tavim - pocket device"), 0u);
                x->Run("wmctrl -c 'Tavim - pocket device'");
                break;
            case Way::terminate:
                tavim.Signal(SIGTERM);
                if (round % 3 == 0) {
                    // Again while the orderly end runs.
                    std::this_thread::sleep_for(std::chrono::milliseconds(20 + delayMs / 10));
                    tavim.Signal(SIGTERM);
                }
                break;
            case Way::interrupt:
                tavim.Signal(SIGINT);
                break;
            default:
                break;
        }
        const std::optional<int> code = tavim.Wait(30s);
        ++tally.ends;
        if (!code) {
            ++tally.hangs;
        } else if (*code == 0) {
            ++tally.clean;
        } else if (*code >= 128) {
            ++tally.crashes;
        } else {
            ++tally.otherCodes;
        }
        EXPECT_EQ(code, std::optional<int>(0))
            << c.name << " round " << round << (box ? " (box open)" : "")
            << (chooser ? " (chooser open)" : "") << ":\n"
            << ReadFile(errors);
        // A hang left the program running: it ends with the fixture's process object.
    }
};

TEST_F(EndsTest, EveryWayOfEndingIsOrderlyWhileFixesArriveOnABusyMachine) {
    XServer x(1280, 1024);
    if (!x.Started() && XServer::Required()) {
        FAIL() << "no X server in CI: " << x.Problem();
    }
    const BusyMachine busy;
    const int rounds = Rounds();
    for (const WayCase& c : kWays) {
        SCOPED_TRACE(c.name);
        if (c.way == Way::close && !x.Started()) {
            std::printf("ends %-8s skipped: no X server can be started here (%s)\n", c.name,
                        x.Problem().c_str());
            continue;
        }
        Tally tally;
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < rounds; ++round) {
            EndOnce(c, round, &x, tally);
        }
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
        // One line a way, read by bench/ends/stress.sh.
        std::printf(
            "ends %-8s %d ends: %d clean, %d crashed, %d hung, %d other exit codes; "
            "%lld ms per start and end\n",
            c.name, tally.ends, tally.clean, tally.crashes, tally.hangs, tally.otherCodes,
            static_cast<long long>(tally.ends ? ms / tally.ends : 0));
        std::fflush(stdout);
    }
}

}  // namespace
}  // namespace tavim::testing
