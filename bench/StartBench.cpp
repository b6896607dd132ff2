// Starting the game headless to its first frame, as a player's launch does it: a new process
// of the game's executable, against the same executable started only to print its help (the
// cost of loading the program, which the game cannot cut). Measured alternately in one run, on
// a fresh data directory (the first launch makes the store) and on one that already has it.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// Runs the game's executable with `args`, its output thrown away; returns the wall time in ms.
double runGame(std::vector<std::string> args) {
    args.insert(args.begin(), PARKING_EXECUTABLE);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    bool ran = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0 &&
               waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
    posix_spawn_file_actions_destroy(&quiet);
    return ran ? spent.count() : -1;
}

void headlessStart(benchmark::State& state) {
    const bool fresh = state.range(0) == 0;
    std::string pattern = (fs::temp_directory_path() / "parking-start-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    if (!fresh)
        runGame({"--headless", "--frames", "1", "--data-dir", (root / "kept").string()});
    double startMs = 0, bareMs = 0;
    int runs = 0;
    for (auto _ : state) {
        fs::path dir = root / (fresh ? std::to_string(runs) : "kept");
        double start = runGame({"--headless", "--frames", "1", "--data-dir", dir.string()});
        double bare = runGame({"--help"});
        if (start < 0 || bare < 0) {
            state.SkipWithError("the game did not run");
            break;
        }
        startMs += start;
        bareMs += bare;
        ++runs;
    }
    fs::remove_all(root);
    if (runs == 0)
        return;
    state.counters["start_ms"] = startMs / runs;
    state.counters["bare_exec_ms"] = bareMs / runs;
    state.counters["start_per_bare_exec"] = startMs / bareMs;
}
BENCHMARK(headlessStart)
    ->ArgName("kept_store")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

} // namespace
