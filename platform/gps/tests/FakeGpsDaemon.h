// gpsfake with its gpsd on a loopback port, fed from an NMEA log, for tests that need a real
// daemon.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavim::testing {

inline const char* kGpsfake = "/usr/bin/gpsfake";
inline const char* kGpsd = "/usr/sbin/gpsd";

// Whether gpsd and gpsfake (a Python program) can run here.
inline bool FakeDaemonAvailable() {
    return access(kGpsfake, X_OK) == 0 && access(kGpsd, X_OK) == 0 &&
           access("/usr/bin/python3", X_OK) == 0;
}

inline int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// gpsfake with its gpsd, in a process group of their own so that both can be ended.
class FakeDaemon {
  public:
    FakeDaemon(const std::filesystem::path& log, int port) {
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {kGpsfake, "-q",   "-P",        std::to_string(port),
                                         "-c",     "0.05", log.string()};
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::string path = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
        std::string tmp = "TMPDIR=" + log.parent_path().string();
        char* envp[] = {path.data(), tmp.data(), nullptr};
        m_ok = posix_spawn(&m_pid, kGpsfake, &actions, &attr, argv.data(), envp) == 0;
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    ~FakeDaemon() { Stop(); }
    bool Started() const { return m_ok; }
    void Stop() {
        if (m_ok) {
            kill(-m_pid, SIGKILL);
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_ok = false;
        }
    }

  private:
    pid_t m_pid = -1;
    bool m_ok = false;
};

}  // namespace tavim::testing
