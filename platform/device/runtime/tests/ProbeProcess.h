// Starts the test's device program as a real process on the test's device.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tavim::testing {

class ProbeProcess {
  public:
    // The variables replace the TAVIM_DEVICE_ ones of the test's environment.
    ProbeProcess(const std::string& mode, const std::map<std::string, std::string>& variables) {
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
        std::string program = DEVICE_PROBE;
        std::string word = mode;
        char* argv[] = {program.data(), word.data(), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            m_pid = -1;
        }
    }
    ~ProbeProcess() {
        if (m_pid > 0 && !m_exit) {
            ::kill(m_pid, SIGKILL);
            Wait(std::chrono::seconds(5));
        }
    }
    ProbeProcess(const ProbeProcess&) = delete;
    ProbeProcess& operator=(const ProbeProcess&) = delete;

    // The exit code, or nothing when the program has not ended within the time.
    std::optional<int> Wait(std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!m_exit && m_pid > 0) {
            int status = 0;
            const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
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
    pid_t Pid() const { return m_pid; }

  private:
    pid_t m_pid = -1;
    std::optional<int> m_exit;
};

}  // namespace tavim::testing
