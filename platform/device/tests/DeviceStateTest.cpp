#include "platform/device/DeviceState.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/tests/TempDir.h"

extern char** environ;

using namespace tavim::device;

namespace {

// The helper process on the same state file; it stays until Finish or the object's end.
class Helper {
  public:
    Helper(const std::filesystem::path& stateFile, std::vector<std::string> commands,
           bool waitUntilReady = true) {
        int toChild[2];
        int fromChild[2];
        EXPECT_EQ(pipe2(toChild, O_CLOEXEC), 0);
        EXPECT_EQ(pipe2(fromChild, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        std::vector<std::string> args = {DEVICE_STATE_HELPER, stateFile.string()};
        args.insert(args.end(), commands.begin(), commands.end());
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&m_pid, DEVICE_STATE_HELPER, &actions, nullptr, argv.data(), environ),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        m_in = toChild[1];
        m_out = fromChild[0];
        if (waitUntilReady) {
            WaitUntilReady();
        }
    }
    // Everything it prints up to "ready".
    void WaitUntilReady() {
        char c;
        while (read(m_out, &c, 1) == 1) {
            m_output += c;
            if (m_output.ends_with("ready\n")) {
                break;
            }
        }
    }
    ~Helper() { Finish(); }
    const std::string& Output() const { return m_output; }
    int Finish() {
        if (m_pid <= 0) {
            return m_status;
        }
        close(m_in);
        close(m_out);
        waitpid(m_pid, &m_status, 0);
        m_pid = -1;
        return m_status;
    }
    int Pid() const { return m_pid; }

  private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    int m_status = -1;
    std::string m_output;
};

class DeviceStateTest : public ::testing::Test {
  protected:
    tavim::testing::TempDir m_dir;
    std::filesystem::path m_file = m_dir.Path() / "state";
};

}  // namespace

TEST_F(DeviceStateTest, ShellFlagsAreSharedBetweenProcesses) {
    DeviceState state(m_file, u"\\Program Files\\test.exe");
    EXPECT_TRUE(state.GetShellWindow(ShellWindow::taskBar).visible);
    state.SetShellWindowEnabled(ShellWindow::sipButton, false);
    Helper helper(m_file, {"hide-taskbar"});
    EXPECT_FALSE(state.GetShellWindow(ShellWindow::taskBar).visible);
    EXPECT_TRUE(state.GetShellWindow(ShellWindow::menuBar).visible);
    EXPECT_FALSE(state.GetShellWindow(ShellWindow::sipButton).enabled);
    EXPECT_EQ(state.BootCount(), 1u);  // the helper joined the running device
}

TEST_F(DeviceStateTest, WindowsAndMutexesOfAnotherProcessUntilItEnds) {
    DeviceState state(m_file, u"\\Program Files\\test.exe");
    bool existed = true;
    ASSERT_TRUE(state.OpenNamedMutex(u"/Program Files/Tavim.exe", existed));
    EXPECT_FALSE(existed);
    {
        Helper helper(
            m_file, {"window", "TavimMain", "mutex", "/program files/tavim.exe", "mutex", "other"});
        EXPECT_EQ(helper.Output(), "existed\nnew\nready\n");
        const auto windows = state.FindTopLevelWindows(u"tavimmain");
        ASSERT_EQ(windows.size(), 1u);
        EXPECT_EQ(windows[0].processId, helper.Pid());
        EXPECT_EQ(windows[0].className, u"TavimMain");
        EXPECT_EQ(windows[0].programPath, u"\\Program Files\\device_state_helper.exe");
        EXPECT_EQ(windows[0].flags, kWindowVisible);
        ASSERT_TRUE(state.OpenNamedMutex(u"other", existed));
        EXPECT_TRUE(existed);
        state.CloseNamedMutex(u"other");
    }
    EXPECT_TRUE(state.FindTopLevelWindows(u"TavimMain").empty());
    ASSERT_TRUE(state.OpenNamedMutex(u"other", existed));
    EXPECT_FALSE(existed);
}

TEST_F(DeviceStateTest, AProcessThatDiedLeavesNothingBehind) {
    DeviceState state(m_file, u"\\Program Files\\test.exe");
    Helper helper(m_file, {"window", "Ghost", "mutex", "ghost", "crash"});
    EXPECT_EQ(helper.Finish(), 0);
    EXPECT_TRUE(state.FindTopLevelWindows(u"Ghost").empty());
    bool existed = true;
    ASSERT_TRUE(state.OpenNamedMutex(u"ghost", existed));
    EXPECT_FALSE(existed);
}

TEST_F(DeviceStateTest, ADeviceWithNoProcessLeftBootsAfresh) {
    {
        DeviceState first(m_file, u"\\Program Files\\a.exe");
        first.SetPowerState(0x00020000);
        first.SetShellWindowVisible(ShellWindow::menuBar, false);
        ASSERT_TRUE(first.AddTopLevelWindow(u"Left", kWindowVisible).has_value());
        EXPECT_EQ(first.BootCount(), 1u);
    }
    { Helper crashed(m_file, {"hide-taskbar", "crash"}); }
    DeviceState next(m_file, u"\\Program Files\\b.exe");
    EXPECT_EQ(next.BootCount(), 3u);
    EXPECT_EQ(next.GetPowerState(), 0x00010000u);
    EXPECT_TRUE(next.GetShellWindow(ShellWindow::menuBar).visible);
    EXPECT_TRUE(next.GetShellWindow(ShellWindow::taskBar).visible);
    EXPECT_TRUE(next.FindTopLevelWindows().empty());
}

TEST_F(DeviceStateTest, AStateFileOfAnotherShapeIsRebuilt) {
    {
        std::ofstream garbage(m_file);
        garbage << "not a device state";
    }
    DeviceState state(m_file, u"\\Program Files\\test.exe");
    EXPECT_EQ(state.BootCount(), 1u);
    EXPECT_TRUE(state.GetShellWindow(ShellWindow::taskBar).visible);
    EXPECT_FALSE(state.AddTopLevelWindow(u"", 0).has_value());
    EXPECT_FALSE(state.AddTopLevelWindow(std::u16string(64, u'x'), 0).has_value());
}

TEST_F(DeviceStateTest, ConcurrentProcessesAndThreadsLoseNoUpdate) {
    DeviceState state(m_file, u"\\Program Files\\test.exe");
    // Eight processes race for one name: exactly one finds it new.
    std::vector<std::unique_ptr<Helper>> helpers;
    for (int i = 0; i < 8; ++i) {
        helpers.push_back(std::make_unique<Helper>(
            m_file, std::vector<std::string>{"window", "Racer", "mutex", "race"}, false));
    }
    int fresh = 0;
    for (auto& helper : helpers) {
        helper->WaitUntilReady();
        fresh += helper->Output() == "new\nready\n" ? 1 : 0;
    }
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(state.FindTopLevelWindows(u"Racer").size(), 8u);
    helpers.clear();
    EXPECT_TRUE(state.FindTopLevelWindows(u"Racer").empty());

    // Two threads of this process on the same table.
    auto churn = [&state](const char16_t* name) {
        for (int i = 0; i < 300; ++i) {
            const auto id = state.AddTopLevelWindow(name, kWindowVisible);
            ASSERT_TRUE(id.has_value());
            state.UpdateTopLevelWindow(*id, 0);
            state.RemoveTopLevelWindow(*id);
        }
    };
    std::thread a(churn, u"A");
    std::thread b(churn, u"B");
    a.join();
    b.join();
    EXPECT_TRUE(state.FindTopLevelWindows().empty());
}

TEST(ShellWindows, ClassNames) {
    EXPECT_EQ(ShellWindowFromClass(u"MS_SIPBUTTON"), ShellWindow::sipButton);
    EXPECT_EQ(ShellWindowFromClass(u"menu_worker"), ShellWindow::menuBar);
    EXPECT_EQ(ShellWindowFromClass(u"HHTaskBar"), ShellWindow::taskBar);
    EXPECT_FALSE(ShellWindowFromClass(u"hhtaskbar").has_value());
}
