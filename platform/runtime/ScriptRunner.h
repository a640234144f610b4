// Runs a device script on a thread of its own against the program's user-interface thread.
// A command that fails stops the script with a message naming its line and ends the program.
// Every end it asks for (quit, a failure, the script's end) is the program's orderly end.
// A script that reaches its end without quit ends a headless program (no one could go on with
// it), and leaves a program in a window to its user.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "platform/device/Device.h"
#include "platform/runtime/DeviceScript.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/TestDriver.h"

namespace tavim::device {

class ScriptRunner {
  public:
    // A script that cannot be read or parsed is reported at once and ends the program as soon
    // as it starts.
    enum class AtEnd { endProgram, leaveToUser };
    ScriptRunner(const std::filesystem::path& file, std::shared_ptr<MessageQueue> ui,
                 Device& device, AtEnd atEnd, std::function<void()> endProgram);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Stops the script (the program has ended) and answers whether no command failed.
    bool Finish();

  private:
    void Run();
    void Execute(const ScriptCommand& command);
    void Pick(const ScriptCommand& command, TestDriver& driver);
    // Fails the command when the point lies outside the screen.
    static void OnScreen(POINT point);
    bool WaitIdle();
    std::filesystem::path OutputPath(const std::string& name) const;

    std::filesystem::path m_file;
    std::shared_ptr<MessageQueue> m_ui;
    Device& m_device;
    AtEnd m_atEnd;
    std::function<void()> m_endProgram;
    std::vector<ScriptCommand> m_commands;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};

}  // namespace tavim::device
