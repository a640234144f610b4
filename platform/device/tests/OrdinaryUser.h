// Running as an ordinary user, so that file permissions stop a test's reads and writes as they
// stop a user's, also when the tests run as root (in CI): the kernel's own checks then apply.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

namespace tavim::testing {

struct UserIds {
    uid_t uid;
    gid_t gid;
};

// The user that stands in for an ordinary one: "nobody" when the tests run as root, else the
// tests' own user, whom permissions already stop.
inline UserIds OrdinaryUser() {
    if (::geteuid() != 0) {
        return {::geteuid(), ::getegid()};
    }
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? UserIds{nobody->pw_uid, nobody->pw_gid} : UserIds{65534, 65534};
}

// Gives the folder and everything in it to the ordinary user, who can then work in it.
inline void HandOver(const std::filesystem::path& folder) {
    if (::geteuid() != 0) {
        return;
    }
    const UserIds user = OrdinaryUser();
    auto give = [&](const std::filesystem::path& p) {
        if (::lchown(p.c_str(), user.uid, user.gid) != 0) {
            throw std::system_error(errno, std::generic_category(), "lchown " + p.string());
        }
    };
    give(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        give(entry.path());
    }
}

// The words that start a program as the ordinary user (nothing when the tests are one).
inline std::vector<std::string> AsOrdinaryUserCommand() {
    if (::geteuid() != 0) {
        return {};
    }
    const UserIds user = OrdinaryUser();
    return {"/usr/bin/setpriv", "--reuid=" + std::to_string(user.uid),
            "--regid=" + std::to_string(user.gid), "--clear-groups", "--"};
}

// Runs f in a child process as the ordinary user and brings back what it returns (a plain
// value); nothing when the child could not become that user or did not finish.
template <typename F>
auto AsOrdinaryUser(F f) -> std::optional<decltype(f())> {
    using Result = decltype(f());
    static_assert(std::is_trivially_copyable_v<Result>);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        const UserIds user = OrdinaryUser();
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
            ::_exit(1);
        }
        const Result result = f();
        const bool sent =
            ::write(pipeFds[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeFds[1]);
    Result result{};
    const bool received =
        ::read(pipeFds[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return result;
}

}  // namespace tavim::testing
