// The cost of the running game outside its frames: start-up to the first interactive frame, one save,
// the record cipher, and the chapters' music themes made a part at a time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/BenchSession.h"
#include "content/Content.h"
#include "content/gameplay/GameplaySounds.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/Game.h"
#include "framework/storage/StorageCipher.h"
#include "game/gameplay/ChapterBook.h"
#include "game/gameplay/StageRepository.h"
#include "game/skins/PlayerSkinCollectingRepository.h"

namespace {

using Orvex::Architecture::Game;
namespace fs = std::filesystem;

// The shipped content at the game's own frame length: the frames a player waits through.
Gravlo::Sim::LaunchOptions Shipped() {
    Gravlo::Sim::LaunchOptions options = Gravlo::Bench::Options(Gravlo::Content::DefaultContentFolder());
    options.dt = 1.0f / 60.0f;
    return options;
}

// Content registered, the main scene loaded, frames run up to the first interactive one.
void BM_StartupToInitialized(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    const Gravlo::Sim::LaunchOptions options = Shipped();
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Runtime::Reset();
        fs::remove_all(options.dataDir);
        state.ResumeTiming();
        Gravlo::Sim::SimSession session(options);
        frames = Gravlo::Bench::RunToInitialized(session);
    }
    state.counters["frames"] = static_cast<double>(frames);
    Engine::Runtime::Reset();
}
BENCHMARK(BM_StartupToInitialized)->Unit(benchmark::kMillisecond);

// Every chapter's theme made as the window and the web page make it, a part at a time over frames. A
// part is never cut short, so the longest one is what a frame's few milliseconds can be overrun by; the
// theme's recipe written and its first part made are what its chapter's first stage pays at once.
void BM_ChapterThemesInParts(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto msSince = [](Clock::time_point start) {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    Engine::Runtime::Reset();
    Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
    const auto book = Gravlo::Gameplay::ChapterBook::Registered();
    double longestMs = 0;
    double longestAskMs = 0;
    double parts = 0;
    for (auto _ : state) {
        parts = 0;
        for (const Gravlo::Gameplay::Chapter& chapter : book->chapters()) {
            const Clock::time_point asked = Clock::now();
            const auto theme = Gravlo::Content::GameplaySounds::ThemeClip(chapter.theme, chapter.name);
            bool whole = theme->MakePart();
            longestAskMs = std::max(longestAskMs, msSince(asked));
            for (++parts; !whole; ++parts) {
                const Clock::time_point start = Clock::now();
                whole = theme->MakePart();
                longestMs = std::max(longestMs, msSince(start));
            }
        }
    }
    state.counters["longest_part_ms"] = longestMs;
    state.counters["longest_ask_ms"] = longestAskMs;
    state.counters["parts"] = parts;
    Engine::Runtime::Reset();
}
BENCHMARK(BM_ChapterThemesInParts)->Unit(benchmark::kMillisecond);

// The save after a won stage: the stage progress and the skin bar have changed since the last save,
// and every repository's record is encrypted and written.
void BM_SaveGame(benchmark::State& state) {
    const auto session = Gravlo::Bench::Launch(Shipped());
    auto* stages = Game::GetRepository<Gravlo::Gameplay::StageRepository>();
    auto& collecting = Game::GetRepository<Gravlo::Skins::PlayerSkinCollectingRepository>()->repoEntity();
    Gravlo::Gameplay::StagesEntity progress = *stages->repoEntity();
    for (auto _ : state) {
        ++progress.fakeStageIndex;
        stages->SetData(progress);
        collecting.progressNormalized =
            collecting.progressNormalized >= 1 ? 0 : collecting.progressNormalized + 0.1f;
        Game::SaveGame();
    }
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
