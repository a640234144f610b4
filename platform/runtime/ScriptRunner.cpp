/*
 * Executes a parsed device script on a thread of its own, driving the user-interface thread
 * through TestDriver and the MessageQueue. The constructor loads the script and starts Run, which
 * first waits for the program to become idle and then executes the commands in order, prefixing
 * any CommandFailed with the command's line. A failure, or a script end in endProgram mode, calls
 * the endProgram callback. m_stop, set by Finish, is checked between steps and inside every wait,
 * so the thread stops once the program's loop is over and a failure noticed after that is not
 * reported.
 */
#include "platform/runtime/ScriptRunner.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "platform/base/CString.h"
#include "platform/gps/GpsDevice.h"
#include "platform/win/Messages.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/TestDriver.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

namespace tavim::device {

namespace {

// Bound of each idle wait; the 20 s also appears in WaitIdle's failure message.
constexpr auto kIdleTimeout = std::chrono::seconds(20);
// Polling step of idle waits and of wait MS, so a stop is noticed within about 20 ms.
constexpr auto kStep = std::chrono::milliseconds(20);

// Internal to this file: Run catches it and turns it into a stderr message and a failed result.
class CommandFailed : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::int64_t SteadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// When loading fails no thread starts: m_failed makes Finish answer false, and the end is asked
// for straight from the constructor.
ScriptRunner::ScriptRunner(const std::filesystem::path& file, std::shared_ptr<MessageQueue> ui,
                           Device& device, AtEnd atEnd, std::function<void()> endProgram)
    : m_file(file),
      m_ui(std::move(ui)),
      m_device(device),
      m_atEnd(atEnd),
      m_endProgram(std::move(endProgram)) {
    try {
        m_commands = LoadDeviceScript(file);
    } catch (const DeviceScriptError& e) {
        std::fprintf(stderr, "device script %s: %s\n", file.string().c_str(), e.what());
        m_failed = true;
        m_endProgram();
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

ScriptRunner::~ScriptRunner() {
    Finish();
}

// m_stop is set before MarkEnded so that every wait loop exits on its next check. A second call,
// such as the destructor's after an explicit Finish, finds the thread joined and gives the same
// answer.
bool ScriptRunner::Finish() {
    m_stop = true;
    // The program's message loop is over: a command waiting for the program to become idle
    // must not wait out its time for a thread that handles nothing more.
    m_ui->MarkEnded();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    return !m_failed;
}

// Returns false only when stopped; throws once 20 s pass without the queue reporting idle.
bool ScriptRunner::WaitIdle() {
    const auto end = std::chrono::steady_clock::now() + kIdleTimeout;
    while (!m_stop) {
        if (m_ui->WaitIdle(kStep)) {
            return true;
        }
        if (std::chrono::steady_clock::now() > end) {
            throw CommandFailed("the program did not become idle within 20 s");
        }
    }
    return false;
}

// For a script at /s/test.txt, "out.png" becomes /s/out.png; an absolute name is kept as it is.
std::filesystem::path ScriptRunner::OutputPath(const std::string& name) const {
    const std::filesystem::path path(name);
    return path.is_absolute() ? path : m_file.parent_path() / path;
}

void ScriptRunner::Run() {
    try {
        // The first command must act on a fully started program; false means the program ended
        // first.
        if (!WaitIdle()) {
            return;
        }
        for (const ScriptCommand& command : m_commands) {
            if (m_stop) {
                return;
            }
            try {
                Execute(command);
            } catch (const CommandFailed& e) {
                throw CommandFailed("line " + std::to_string(command.line) + ": " + e.what());
            }
            // Commands after quit are never run, and no end-without-quit message is printed.
            if (command.kind == ScriptCommand::Kind::quit) {
                return;
            }
        }
        // In leaveToUser mode the program simply goes on running.
        if (m_atEnd == AtEnd::endProgram && !m_stop) {
            std::fprintf(stderr, "device script %s: ended without quit; the program ends\n",
                         m_file.string().c_str());
            m_endProgram();
        }
    } catch (const CommandFailed& e) {
        if (m_stop) {
            return;  // the program ended meanwhile: nothing failed
        }
        std::fprintf(stderr, "device script %s: %s\n", m_file.string().c_str(), e.what());
        m_failed = true;
        m_endProgram();
    }
}

void ScriptRunner::OnScreen(POINT point) {
    const Screen& screen = WindowManager::Instance().GetScreen();
    // On a 480 x 800 screen, x = 480 fails: coordinates must be below width and height.
    if (point.x < 0 || point.y < 0 || point.x >= screen.Width() || point.y >= screen.Height()) {
        throw CommandFailed(std::to_string(point.x) + " " + std::to_string(point.y) +
                            " lies outside the " + std::to_string(screen.Width()) + " x " +
                            std::to_string(screen.Height()) + " screen");
    }
}

// A combo box entry by its index or text (a tap opens the list, a tap picks the entry); a tab
// by its index (a tap on its item).
void ScriptRunner::Pick(const ScriptCommand& c, TestDriver& driver) {
    const int id = c.numbers[0];
    std::string failure;
    HWND control = driver.FindControl(id, &failure);
    if (!control) {
        throw CommandFailed(failure);
    }
    WCHAR cls[64] = {};
    // The class name is compared case-folded, so the system classes match whatever case the
    // program registered them in.
    GetClassName(control, cls, 64);
    if (FoldClassName(cls) == FoldClassName(kTabControlClass)) {
        if (c.byText) {
            throw CommandFailed("a tab of control " + std::to_string(id) +
                                " is picked by its index");
        }
        const auto point = driver.TabItemPoint(id, c.numbers[1], &failure);
        if (!point) {
            throw CommandFailed(failure);
        }
        driver.Tap(*point);
        return;
    }
    if (FoldClassName(cls) != FoldClassName(kComboBoxClass)) {
        throw CommandFailed("control " + std::to_string(id) +
                            " is neither a combo box nor a tab control");
    }
    LRESULT index = 0;
    if (c.byText) {
        const std::u16string text = Utf8ToUtf16(c.text);
        // A wParam of -1 searches from the first entry; a missing text gives CB_ERR (-1), which
        // the range check below rejects.
        index = SendMessage(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(text.c_str()));
    } else {
        index = c.numbers[1];
    }
    const LRESULT count = SendMessage(control, CB_GETCOUNT, 0, 0);
    // With three entries only 0 to 2 pass; anything else fails before any tap is made.
    if (index < 0 || index >= count) {
        throw CommandFailed("control " + std::to_string(id) + " has no such entry");
    }
    if (!driver.PickComboEntry(id, static_cast<int>(index), &failure)) {
        throw CommandFailed(failure);
    }
}

void ScriptRunner::Execute(const ScriptCommand& c) {
    TestDriver driver(m_ui);
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::tap:
            OnScreen(POINT{c.numbers[0], c.numbers[1]});
            driver.Tap(POINT{c.numbers[0], c.numbers[1]});
            break;
        case K::drag:
            OnScreen(POINT{c.numbers[0], c.numbers[1]});
            OnScreen(POINT{c.numbers[2], c.numbers[3]});
            driver.Drag(POINT{c.numbers[0], c.numbers[1]}, POINT{c.numbers[2], c.numbers[3]});
            break;
        case K::click: {
            std::string failure;
            if (!driver.TapControl(c.numbers[0], &failure)) {
                throw CommandFailed(failure);
            }
            break;
        }
        case K::pick:
            Pick(c, driver);
            break;
        // Nothing to do: the idle wait at the end of Execute is the whole command.
        case K::waitIdle:
            break;
        // Returns without the final idle wait; sleeping in steps lets a stop cut the pause short.
        case K::waitMs: {
            const auto end =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(c.numbers[0]);
            while (!m_stop && std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(kStep);
            }
            return;
        }
        case K::snapshot: {
            // Waits first so that every window is painted before capture; the return skips a
            // second wait.
            WaitIdle();
            std::string error;
            if (!driver.Snapshot(OutputPath(c.text).string(), &error)) {
                throw CommandFailed("snapshot " + c.text + ": " + error);
            }
            return;
        }
        case K::dump: {
            WaitIdle();
            // Written beside and renamed, so that a reader never sees half a tree.
            const std::filesystem::path file = OutputPath(c.text);
            std::filesystem::path partial = file;
            partial += ".partial";
            {
                std::ofstream out(partial, std::ios::binary);
                out << driver.DumpTree();
                if (!out.flush()) {
                    throw CommandFailed("cannot write " + c.text);
                }
            }
            std::error_code error;
            std::filesystem::rename(partial, file, error);
            if (error) {
                std::filesystem::remove(partial, error);
                throw CommandFailed("cannot write " + c.text);
            }
            return;
        }
        case K::clock:
            // UTC seconds are scaled to microseconds (60 s becomes 60'000'000) and paired with the
            // current steady-clock moment.
            m_device.State().SetClockOverride(
                ClockOverride{c.utcSeconds * 1'000'000, SteadyMicros(), true});
            break;
        case K::gps: {
            const auto gps = gps::NewestOpenGpsDevice();
            if (!gps) {
                throw CommandFailed("the program has no GPS device open");
            }
            // The fix is stamped with the device's current UTC time, which a clock command may
            // have set.
            gps->Feed(NmeaFix(c.latitude, c.longitude, c.altitude, m_device.NowUtcMicros()));
            break;
        }
        case K::quit:
            // No idle wait follows: the program is ending.
            m_endProgram();
            return;
    }
    // Every command that reaches here waits until the program has handled its effects.
    WaitIdle();
}

}  // namespace tavim::device
