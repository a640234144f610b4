// Runs a program of the device as a real process with its own device variables.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tavim::testing {

class DeviceProgram {
  public:
    // The variables replace the TAVIM_DEVICE_ ones of the test's environment; the arguments
    // follow the program's name.
    DeviceProgram(const std::string& program, const std::map<std::string, std::string>& variables,
                  std::vector<std::string> arguments = {}) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            if (std::string(*e).rfind("TAVIM_DEVICE_", 0) != 0) {
                env.emplace_back(*e);
            }
        }
        for (const auto& [name, value] : variables) {
            env.push_back(name + "=" + value);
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
        if (posix_spawn(&m_pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
            m_pid = -1;
        }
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
