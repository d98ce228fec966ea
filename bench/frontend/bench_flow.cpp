// Start to an interactive main menu, and Play to the first playable frame of a mission, as
// whole-process timings of the real executable (headless, no window): program start, content
// and settings, the preference store, the scene built and its first frame stepped.
//
//   StartToMainMenu       tenfold --headless --scene MainMenu --frames 1
//   PlayToFirstMission    tenfold --headless --scene Level --frames 1, mission 1 chosen
//   ...FirstRun           the same from a fresh data folder (navigation mesh baked, not cached)
//
// The start scene's 4 s title wait is design, not work, so the menu is timed from its own
// start; a mission is timed from the load that Play starts (scene, navigation, meshes).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "testkit/test_world.h"

extern char** environ;

namespace {

int Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", 1 /*O_WRONLY*/, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", 1, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Time(benchmark::State& state, const std::vector<std::string>& prepare,
          std::vector<std::string> run) {
    tf::test::TempDir data;
    if (!prepare.empty()) {
        auto p = prepare;
        p.insert(p.end(), {"--data-dir", data.path()});
        Run(p);
    }
    run.insert(run.end(), {"--data-dir", data.path()});
    for (auto _ : state) {
        if (Run(run) != 0) state.SkipWithError("tenfold failed");
    }
}

void StartToMainMenu(benchmark::State& state) {
    Time(state, {}, {TENFOLD_EXE, "--headless", "--scene", "MainMenu", "--frames", "1"});
}

void PlayToFirstMission(benchmark::State& state) {
    Time(state, {TENFOLD_EXE, "prefs", "set", "LevelSelected", "int", "1"},
         {TENFOLD_EXE, "--headless", "--scene", "Level", "--frames", "1"});
}

// The very first Play after installing: no navigation cache yet, so the mesh is baked.
void PlayToFirstMissionFirstRun(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        tf::test::TempDir data;
        Run({TENFOLD_EXE, "prefs", "set", "LevelSelected", "int", "1", "--data-dir", data.path()});
        state.ResumeTiming();
        if (Run({TENFOLD_EXE, "--headless", "--scene", "Level", "--frames", "1", "--data-dir",
                 data.path()}) != 0)
            state.SkipWithError("tenfold failed");
    }
}

}  // namespace

BENCHMARK(StartToMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(PlayToFirstMission)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);
BENCHMARK(PlayToFirstMissionFirstRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
