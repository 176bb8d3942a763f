// Start-up of the game in a window as a player meets it: from the moment the program is started to
// its first interactive frame, with frames paced at the game's 60 fps as on a screen. SDL's offscreen
// driver stands in for a display unless SDL_VIDEODRIVER names another, and every launch finds an
// empty save folder, as on a first run.
#ifdef GRAVLO_WINDOW_APP

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchSession.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Launch {
    double seconds;         // as the launcher saw it
    double programSeconds;  // as the program's own `--report` saw it, from its first code on
    double framesBefore;
};

std::vector<std::string> Environment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    if (!std::getenv("SDL_VIDEODRIVER")) environment.emplace_back("SDL_VIDEODRIVER=offscreen");
    if (!std::getenv("SDL_AUDIODRIVER")) environment.emplace_back("SDL_AUDIODRIVER=dummy");
    return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the game, reads its report up to the start-up line, then asks it to quit (SIGTERM, as a
// closed window) and waits for it. None when it shows no interactive frame (no display, say).
std::optional<Launch> TimeOneLaunch(const fs::path& dataDir) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments = {GRAVLO_WINDOW_APP, "--data-dir", dataDir.string(), "--report"};
    std::vector<std::string> environment = Environment();
    const std::vector<char*> argv = Pointers(arguments);
    const std::vector<char*> envp = Pointers(environment);

    const Clock::time_point started = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return std::nullopt;
    }
    std::FILE* report = ::fdopen(out[0], "r");
    std::optional<Launch> launch;
    char line[256];
    while (!launch && std::fgets(line, sizeof line, report)) {
        double programSeconds = 0;
        unsigned long long frames = 0;
        if (std::sscanf(line, "start-up: %lf s from the program's start to the first interactive frame (%llu",
                        &programSeconds, &frames) == 2)
            launch = Launch{std::chrono::duration<double>(Clock::now() - started).count(), programSeconds,
                            static_cast<double>(frames)};
    }
    ::kill(child, SIGTERM);
    while (std::fgets(line, sizeof line, report)) {
    }
    std::fclose(report);
    int status = 0;
    ::waitpid(child, &status, 0);
    return launch;
}

void BM_WindowStartup(benchmark::State& state) {
    const fs::path dataDir = Gravlo::Bench::ScratchFolder() / "window";
    double programSeconds = 0;
    double frames = 0;
    for (auto _ : state) {
        fs::remove_all(dataDir);
        const std::optional<Launch> launch = TimeOneLaunch(dataDir);
        if (!launch) {
            state.SkipWithError("gravlo showed no interactive frame; is there a display driver?");
            break;
        }
        state.SetIterationTime(launch->seconds);
        programSeconds += launch->programSeconds;
        frames = launch->framesBefore;
    }
    if (state.iterations() > 0)
        state.counters["program_ms"] = 1000 * programSeconds / static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
}
BENCHMARK(BM_WindowStartup)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
