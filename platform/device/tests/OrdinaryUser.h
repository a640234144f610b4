// Running as an ordinary user, so that file permissions stop a test's reads and writes as they
// stop a user's, also when the tests run as root (in CI): the kernel's own checks then apply.
// That user may not be able to enter the checkout or TMPDIR (both may lie below root's home), so
// what it works on lies below OrdinaryUserParent(), and the programs it runs are copies there.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/device/tests/TempDir.h"

extern char** environ;

namespace tavim::testing {

struct UserIds {
    uid_t uid;
    gid_t gid;
};

inline constexpr const char* kOrdinaryUserName = "nobody";
inline constexpr const char* kSetprivProgram = "/usr/bin/setpriv";

// The user that stands in for an ordinary one: "nobody" when the tests run as root, else the
// tests' own user, whom permissions already stop. Throws when the tests run as root and there is
// no such account.
inline UserIds OrdinaryUser() {
    if (::geteuid() != 0) {
        return {::geteuid(), ::getegid()};
    }
    const passwd* nobody = ::getpwnam(kOrdinaryUserName);
    if (nobody == nullptr) {
        throw std::runtime_error(std::string("the tests run as root and need the account \"") +
                                 kOrdinaryUserName +
                                 "\" to run as an ordinary user, but there is none");
    }
    return {nobody->pw_uid, nobody->pw_gid};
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
    return {kSetprivProgram, "--reuid=" + std::to_string(user.uid),
            "--regid=" + std::to_string(user.gid), "--clear-groups", "--"};
}

// Copies the programs into folder (once), so that the ordinary user can run them wherever the
// build lies; the copies keep their names.
inline std::filesystem::path CopyPrograms(const std::vector<std::filesystem::path>& programs,
                                          const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const auto& program : programs) {
        std::filesystem::copy_file(program, folder / program.filename(),
                                   std::filesystem::copy_options::skip_existing);
    }
    return folder;
}

// Runs f in a child process as the ordinary user and brings back what it returns (a plain
// value); nothing when the child could not become that user or did not finish.
template <typename F>
auto AsOrdinaryUser(F f) -> std::optional<decltype(f())> {
    using Result = decltype(f());
    static_assert(std::is_trivially_copyable_v<Result>);
    const UserIds user = OrdinaryUser();  // looked up before the fork, never in the child
    const bool root = ::geteuid() == 0;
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
        if (root &&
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

namespace detail {

// What stops the ordinary user from working in a folder of its own in parent and running a
// program of its own from there, started as the tests start it; empty when nothing does.
inline std::string WhatStopsOrdinaryUserIn(const std::filesystem::path& parent) {
    try {
        const TempDir probe(parent);
        const auto program = CopyPrograms({"/bin/true"}, probe.Path()) / "true";
        HandOver(probe.Path());
        const auto written = probe.Path() / "written";
        if (AsOrdinaryUser([&written] {
                const int fd = ::creat(written.c_str(), 0600);
                return fd >= 0 && ::close(fd) == 0;
            }) != true) {
            return "it may not enter or write a folder of its own there";
        }
        std::vector<std::string> words = AsOrdinaryUserCommand();
        words.push_back(program.string());
        std::vector<char*> argv;
        for (std::string& w : words) {
            argv.push_back(w.data());
        }
        argv.push_back(nullptr);
        pid_t pid = 0;
        int status = 0;
        if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
            ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            return "a program copied there does not run as that user (through " + words.front() +
                   "; is the folder mounted noexec?)";
        }
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace detail

// The folder below which the ordinary user gets its folders: TMPDIR's when that user may work
// and run programs there, else the system's. Throws, saying what is missing, when that user
// cannot be used at all, so that a test fails at once rather than on a later mismatch.
inline std::filesystem::path OrdinaryUserParent() {
    static const std::filesystem::path parent = [] {
        if (::geteuid() == 0) {
            OrdinaryUser();  // the account
            if (::access(kSetprivProgram, X_OK) != 0) {
                throw std::runtime_error(std::string("the tests run as root and start programs "
                                                     "as an ordinary user with ") +
                                         kSetprivProgram + " (util-linux), which is missing");
            }
        }
        std::vector<std::filesystem::path> candidates;
        std::error_code error;
        if (auto tmp = std::filesystem::temp_directory_path(error); !error) {
            candidates.push_back(tmp);
        }
        for (const char* system : {"/tmp", "/var/tmp"}) {
            if (candidates.empty() ||
                !std::filesystem::equivalent(candidates.front(), system, error)) {
                candidates.emplace_back(system);
            }
        }
        std::string problems;
        for (const auto& candidate : candidates) {
            const std::string problem = detail::WhatStopsOrdinaryUserIn(candidate);
            if (problem.empty()) {
                return candidate;
            }
            problems += "; in " + candidate.string() + ": " + problem;
        }
        throw std::runtime_error("the tests cannot run anything as the ordinary user (uid " +
                                 std::to_string(OrdinaryUser().uid) + ")" + problems);
    }();
    return parent;
}

}  // namespace tavim::testing
