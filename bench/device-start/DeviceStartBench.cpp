// Start of a tiny device program to its end, headless: the runtime's set-up (device, screen,
// shared state, fonts), the dialog's creation and first paint, and the teardown.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_TinyProgramStartToEnd(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavim-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("TAVIM_DEVICE_", 0) != 0) {
            env.emplace_back(*e);
        }
    }
    env.push_back("TAVIM_DEVICE_ROOT=" + pattern);
    env.push_back("TAVIM_DEVICE_DISPLAY=headless");
    env.push_back("TAVIM_DEVICE_GPS=none");
    env.push_back("TAVIM_DEVICE_TZ=UTC");
    env.push_back("TAVIM_DEVICE_CLOCK=2010-06-21T08:00:00Z");
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string program = TINY_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    for (auto _ : state) {
        pid_t pid = -1;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_TinyProgramStartToEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
