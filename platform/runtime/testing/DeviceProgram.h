// Runs a program of the device as a real process with its own device variables.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tavim::testing {

class DeviceProgram {
  public:
    // The variables replace the TAVIM_DEVICE_ ones of the test's environment (a variable given
    // an empty value is removed); the arguments follow the program's name; the program's
    // standard error goes into errors when it is named.
    DeviceProgram(const std::string& program, const std::map<std::string, std::string>& variables,
                  std::vector<std::string> arguments = {},
                  const std::filesystem::path& errors = {}) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            const std::string name = entry.substr(0, entry.find('='));
            if (entry.rfind("TAVIM_DEVICE_", 0) != 0 && variables.count(name) == 0) {
                env.push_back(entry);
            }
        }
        for (const auto& [name, value] : variables) {
            if (!value.empty()) {
                env.push_back(name + "=" + value);
            }
        }
        std::vector<char*> envp;
        for (std::string& e : env) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        std::string path = program;
        std::vector<char*> argv{path.data()};
        for (std::string& a : arguments) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!errors.empty()) {
            posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        if (posix_spawn(&m_pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~DeviceProgram() {
        if (m_pid > 0 && !m_exit) {
            ::kill(m_pid, SIGKILL);
            Wait(std::chrono::seconds(5));
        }
    }
    DeviceProgram(const DeviceProgram&) = delete;
    DeviceProgram& operator=(const DeviceProgram&) = delete;

    bool Started() const { return m_pid > 0; }
    // Sends the signal to the program while it runs.
    void Signal(int signal) const {
        if (m_pid > 0 && !m_exit) {
            ::kill(m_pid, signal);
        }
    }
    // The exit code, or nothing while the program still runs after the time.
    std::optional<int> Wait(std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!m_exit && m_pid > 0) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() > end) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return m_exit;
    }

  private:
    pid_t m_pid = -1;
    std::optional<int> m_exit;
};

}  // namespace tavim::testing
