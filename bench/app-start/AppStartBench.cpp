// Tavim's start on a headless device, Pardel's run included, up to its first complete frame:
// the moment its device script, whose first command waits until every window is painted, has
// written its dump.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t Spawn(const std::string& program, const std::vector<std::string>& variables) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("TAVIM_DEVICE_", 0) != 0) {
            env.emplace_back(*e);
        }
    }
    env.insert(env.end(), variables.begin(), variables.end());
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) == 0 ? pid : -1;
}

void BM_TavimStartToFirstFrame(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "tavim-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    const fs::path dir = pattern;
    const fs::path script = dir / "script.txt";
    const fs::path frame = dir / "frame.json";
    std::ofstream(script) << "wait idle\ndump frame.json\nquit\n";
    const std::vector<std::string> variables = {
        "TAVIM_DEVICE_ROOT=" + (dir / "device").string(), "TAVIM_DEVICE_DISPLAY=headless",
        "TAVIM_DEVICE_GPS=none", "TAVIM_DEVICE_TZ=UTC", "TAVIM_DEVICE_SCRIPT=" + script.string()};
    for (auto _ : state) {
        fs::remove(frame);
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = Spawn(TAVIM_PROGRAM, variables);
        if (pid < 0) {
            state.SkipWithError("Tavim cannot be started");
            break;
        }
        int status = 0;
        bool ended = false;
        while (!fs::exists(frame) && !(ended = waitpid(pid, &status, WNOHANG) == pid)) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (ended && !fs::exists(frame)) {
            state.SkipWithError("Tavim ended before its first frame");
            break;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!ended) {
            waitpid(pid, &status, 0);
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_TavimStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
