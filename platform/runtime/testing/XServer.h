// A real X server of the test's own (Debian's Xvfb), optionally with a window manager
// (openbox), and the desktop tools that act on it as a user would (xdotool, wmctrl) or look at
// it (xprop, xwininfo, xwd).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tavim::testing {

class XServer {
  public:
    enum class Manager { none, openbox };

    // A screen of width x height pixels; started at once. Why it did not start is in Problem().
    XServer(int width, int height, Manager manager = Manager::openbox) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            m_problem = "no pipe";
            return;
        }
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        m_server = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"},
                         &actions);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        if (m_server <= 0) {
            ::close(pipeEnds[0]);
            m_problem = "Xvfb cannot be started (Debian package xvfb)";
            return;
        }
        std::string number;
        char c;
        while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(pipeEnds[0]);
        if (number.empty()) {
            m_problem = "Xvfb started but named no display";
            return;
        }
        m_display = ":" + number;
        if (manager == Manager::openbox) {
            posix_spawn_file_actions_t quiet;
            posix_spawn_file_actions_init(&quiet);
            posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
            m_manager = Spawn({"openbox", "--sm-disable"}, &quiet, true);
            posix_spawn_file_actions_destroy(&quiet);
            // The manager is ready once it names itself on the root window.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") ==
                   std::string::npos) {
                if (m_manager <= 0 || std::chrono::steady_clock::now() > end) {
                    m_problem = "the window manager openbox did not start";
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }
    ~XServer() {
        for (pid_t pid : {m_manager, m_server}) {
            if (pid > 0) {
                ::kill(pid, SIGTERM);
                ::waitpid(pid, nullptr, 0);
            }
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Started() const { return m_problem.empty() && !m_display.empty(); }
    const std::string& Problem() const { return m_problem; }
    // The DISPLAY value, such as ":3".
    const std::string& Display() const { return m_display; }

    // Runs a shell command with this server as its display; its standard output.
    std::string Run(const std::string& command) const {
        const std::string line = "DISPLAY=" + m_display + " " + command + " 2>/dev/null";
        std::string out;
        if (FILE* pipe = ::popen(line.c_str(), "r")) {
            char buffer[512];
            while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
                out.append(buffer, n);
            }
            ::pclose(pipe);
        }
        return out;
    }

    // The first window named exactly so, waiting for it to be shown; 0 when none shows.
    unsigned long WaitForWindow(const std::string& name,
                                std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            std::istringstream ids(Run("xdotool search --onlyvisible --name '^" + name + "$'"));
            unsigned long id = 0;
            if (ids >> id) {
                return id;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }

    // The window's content on the screen: x, y, width, height.
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Geometry GeometryOf(unsigned long window) const {
        Geometry g;
        std::istringstream lines(Run("xwininfo -id " + std::to_string(window)));
        std::string line;
        const auto field = [&](const char* name, int& value) {
            if (const auto at = line.find(name); at != std::string::npos) {
                value = std::atoi(line.c_str() + at + std::string(name).size());
            }
        };
        while (std::getline(lines, line)) {
            field("Absolute upper-left X:", g.x);
            field("Absolute upper-left Y:", g.y);
            field("Width:", g.width);
            field("Height:", g.height);
        }
        return g;
    }

    // The window's geometry once its program has placed it: unchanged for longer than the
    // program waits for the manager's frame before it sizes the window (on a busy machine the
    // frame, and so the final size, comes late).
    Geometry WaitForPlacement(unsigned long window,
                              std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + timeout;
        Geometry last = GeometryOf(window);
        auto since = Clock::now();
        while (Clock::now() < end && Clock::now() - since < std::chrono::milliseconds(800)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const Geometry g = GeometryOf(window);
            if (g.x != last.x || g.y != last.y || g.width != last.width ||
                g.height != last.height) {
                last = g;
                since = Clock::now();
            }
        }
        return last;
    }

    // The window's content as the server shows it (xwd), 0x00RRGGBB a pixel, row by row;
    // empty when it cannot be read.
    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;
        std::uint32_t At(int x, int y) const {
            return pixels[static_cast<std::size_t>(y) * width + x];
        }
    };
    Picture Capture(unsigned long window) const {
        const std::string data = Run("xwd -silent -id " + std::to_string(window));
        const auto word = [&](std::size_t index) -> std::uint32_t {
            const auto* b = reinterpret_cast<const unsigned char*>(data.data()) + index * 4;
            return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 |
                   std::uint32_t{b[2]} << 8 | b[3];
        };
        Picture picture;
        if (data.size() < 100) {
            return picture;
        }
        // The header's words, big-endian: its size, version, format, depth, width, height, x
        // offset, byte order, bitmap unit, bit order, pad, bits per pixel, bytes per line,
        // visual class, masks, bits per rgb, colour map entries, colours, ...
        const std::uint32_t headerSize = word(0);
        const std::uint32_t width = word(4);
        const std::uint32_t height = word(5);
        const std::uint32_t byteOrder = word(7);
        const std::uint32_t bitsPerPixel = word(11);
        const std::uint32_t bytesPerLine = word(12);
        const std::uint32_t colours = word(19);
        const std::size_t start = headerSize + colours * 12;
        if (bitsPerPixel != 32 || data.size() < start + std::size_t{bytesPerLine} * height) {
            return picture;
        }
        picture.width = static_cast<int>(width);
        picture.height = static_cast<int>(height);
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < width; ++x) {
                const auto* b = reinterpret_cast<const unsigned char*>(data.data()) + start +
                                std::size_t{y} * bytesPerLine + x * 4;
                const std::uint32_t p =
                    byteOrder == 0 ? (std::uint32_t{b[2]} << 16 | std::uint32_t{b[1]} << 8 | b[0])
                                   : (std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3]);
                picture.pixels.push_back(p);
            }
        }
        return picture;
    }

    // Whether the tests must have a server: in CI they may never be skipped.
    static bool Required() {
        const char* ci = std::getenv("CI");
        return ci && std::string(ci) == "true";
    }

  private:
    pid_t Spawn(std::vector<std::string> argv, posix_spawn_file_actions_t* actions,
                bool withDisplay = false) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0) {
                env.push_back(entry);
            }
        }
        if (withDisplay) {
            env.push_back("DISPLAY=" + m_display);
        }
        std::vector<char*> envp;
        for (std::string& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        std::vector<char*> args;
        for (std::string& a : argv) {
            args.push_back(a.data());
        }
        args.push_back(nullptr);
        pid_t pid = -1;
        if (posix_spawnp(&pid, args[0], actions, nullptr, args.data(), envp.data()) != 0) {
            return -1;
        }
        return pid;
    }

    pid_t m_server = -1;
    pid_t m_manager = -1;
    std::string m_display;
    std::string m_problem;
};

// Starts the server or skips the test, never in CI, where a missing server fails it.
#define TAVIM_REQUIRE_X_SERVER(server)                                                 \
    do {                                                                               \
        if (!(server).Started()) {                                                     \
            if (::tavim::testing::XServer::Required()) {                               \
                FAIL() << "no X server in CI: " << (server).Problem();                 \
            }                                                                          \
            GTEST_SKIP() << "no X server can be started here: " << (server).Problem(); \
        }                                                                              \
    } while (false)

}  // namespace tavim::testing
