// The cost of the running game: start-up to Initialized, and one frame of the main scene.
#include <benchmark/benchmark.h>

#include "apps/sim/SimSession.h"
#include "content/Content.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/Game.h"

namespace {

using Orvex::Architecture::Game;
using Orvex::Architecture::State;

Gravlo::Sim::LaunchOptions Options() {
    Gravlo::Sim::LaunchOptions options;
    options.content = Gravlo::Content::DefaultContentFolder();
    return options;
}

// Launch to the first interactive frame, from a fresh process-like state each time.
void BM_StartupToInitialized(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    long frames = 0;
    for (auto _ : state) {
        Engine::Runtime::Reset();
        Gravlo::Sim::SimSession session(Options());
        frames = 0;
        while (Game::state() != State::Initialized) {
            session.RunFrame();
            ++frames;
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    Engine::Runtime::Reset();
}
BENCHMARK(BM_StartupToInitialized)->Unit(benchmark::kMillisecond);

void BM_FrameIdle(benchmark::State& state) {
    Engine::Log::SetEcho(false);
    Engine::Runtime::Reset();
    Gravlo::Sim::SimSession session(Options());
    while (Game::state() != State::Initialized) session.RunFrame();
    for (auto _ : state) session.RunFrame();
    Engine::Runtime::Reset();
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
