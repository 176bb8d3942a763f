// The cost of the running game: start-up to Initialized, one frame of the main scene (idle and with
// the ball moving down a stage), one save, and the record cipher.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "apps/sim/SimSession.h"
#include "content/Content.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/Game.h"
#include "framework/storage/StorageCipher.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"

namespace {

using Orvex::Architecture::Game;
using Orvex::Architecture::State;
namespace fs = std::filesystem;

// A save folder of the benchmark's own, so nothing of a player's save is touched.
const fs::path& DataFolder() {
    static const fs::path folder = [] {
        const fs::path made = fs::temp_directory_path() / ("gravlo-bench-" + std::to_string(::getpid()));
        fs::remove_all(made);
        return made;
    }();
    return folder;
}

Gravlo::Sim::LaunchOptions Options() {
    Gravlo::Sim::LaunchOptions options;
    options.content = Gravlo::Content::DefaultContentFolder();
    options.dataDir = DataFolder();
    return options;
}

// A launched game, run to Initialized, from a fresh process-like state and an empty save.
std::unique_ptr<Gravlo::Sim::SimSession> Launch() {
    Engine::Log::SetEcho(false);
    Engine::Runtime::Reset();
    fs::remove_all(DataFolder());
    auto session = std::make_unique<Gravlo::Sim::SimSession>(Options());
    while (Game::state() != State::Initialized) session->RunFrame();
    return session;
}

// Launch to the first interactive frame.
void BM_StartupToInitialized(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Runtime::Reset();
        fs::remove_all(DataFolder());
        state.ResumeTiming();
        Gravlo::Sim::SimSession session(Options());
        for (frames = 0; Game::state() != State::Initialized; ++frames) session.RunFrame();
    }
    state.counters["frames"] = static_cast<double>(frames);
    Engine::Runtime::Reset();
}
BENCHMARK(BM_StartupToInitialized)->Unit(benchmark::kMillisecond);

// Stage 1 on screen, nobody touching.
void BM_FrameIdle(benchmark::State& state) {
    const auto session = Launch();
    for (auto _ : state) session->RunFrame();
    Engine::Runtime::Reset();
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

// A finger held on the play area: every physics step the input raycasts the UI, the ball moves and the
// overlap pass meets stars, breakables and hazards. When the attempt ends the game is launched again.
void BM_FrameBallMoving(benchmark::State& state) {
    auto session = Launch();
    const auto held = [&session] {
        session->platform().touches().Press(0, Gravlo::Sim::SimSession::kPlayAreaPoint);
        session->RunFrame();
    };
    held();
    for (auto _ : state) {
        session->RunFrame();
        if (Game::GetInteractor<Gravlo::Gameplay::InputInteractor>()->inputController()->isBlocked()) {
            state.PauseTiming();
            session.reset();
            session = Launch();
            held();
            state.ResumeTiming();
        }
    }
    Engine::Runtime::Reset();
}
BENCHMARK(BM_FrameBallMoving)->Unit(benchmark::kMicrosecond);

// Every repository encrypted and written to the save database.
void BM_SaveGame(benchmark::State& state) {
    const auto session = Launch();
    for (auto _ : state) Game::SaveGame();
    Engine::Runtime::Reset();
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

const std::string kRecord =
    R"({"id":"STAGE_REPOSITORY","version":1,"json":"{\"currentStageIndex\":7,\"fakeStageIndex\":22}"})";

void BM_EncryptRecord(benchmark::State& state) {
    Engine::Runtime::Reset();
    Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
    for (auto _ : state)
        benchmark::DoNotOptimize(Orvex::Architecture::StorageSystem::StorageCipher::Encrypt(kRecord));
    Engine::Runtime::Reset();
}
BENCHMARK(BM_EncryptRecord)->Unit(benchmark::kMicrosecond);

void BM_DecryptRecord(benchmark::State& state) {
    Engine::Runtime::Reset();
    Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
    const std::string encrypted = Orvex::Architecture::StorageSystem::StorageCipher::Encrypt(kRecord);
    for (auto _ : state)
        benchmark::DoNotOptimize(Orvex::Architecture::StorageSystem::StorageCipher::Decrypt(encrypted));
    Engine::Runtime::Reset();
}
BENCHMARK(BM_DecryptRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
