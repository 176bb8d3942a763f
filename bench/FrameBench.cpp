// One frame of the game on the comparison scene's stage (bench/PeerStage.h) and its 10× and 100×
// longer variants, headless and undrawn, one physics step per frame as the comparison engine runs it.
#include <benchmark/benchmark.h>

#include <map>

#include "bench/BenchSession.h"
#include "bench/PeerStage.h"
#include "framework/Game.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"

namespace {

using Gravlo::Bench::PeerStage;
using Orvex::Architecture::Game;

const std::filesystem::path& ContentFor(const PeerStage& stage) {
    static std::map<int, std::filesystem::path> written;
    auto [it, added] = written.try_emplace(stage.volumes());
    if (added) it->second = stage.WriteContent(Gravlo::Bench::ScratchFolder());
    return it->second;
}

std::unique_ptr<Gravlo::Sim::SimSession> LaunchOn(const PeerStage& stage) {
    return Gravlo::Bench::Launch(Gravlo::Bench::Options(ContentFor(stage)));
}

// A hit or a win blocks the input.
bool AttemptEnded() {
    return Game::GetInteractor<Gravlo::Gameplay::InputInteractor>()->inputController()->isBlocked();
}

void Volumes(benchmark::internal::Benchmark* bench) {
    bench->ArgName("volumes")->Arg(31)->Arg(301)->Arg(3001)->Unit(benchmark::kMicrosecond);
}

// Nobody touches the screen: the sliding obstacles move, the ball stays at the top.
void BM_FrameIdle(benchmark::State& state) {
    const PeerStage stage(static_cast<int>(state.range(0)));
    const auto session = LaunchOn(stage);
    for (auto _ : state) session->RunFrame();
    state.counters["volumes"] = stage.volumes();
}
BENCHMARK(BM_FrameIdle)->Apply(Volumes);

// A finger held on the play area: every physics step the input asks the UI whether the finger is on
// a control, the ball sinks, the overlap pass meets the stars it collects and the sliding obstacles
// pass beside it. A step before the ball would reach the end the game is launched again (untimed).
void BM_FrameBallMoving(benchmark::State& state) {
    const PeerStage stage(static_cast<int>(state.range(0)));
    std::unique_ptr<Gravlo::Sim::SimSession> session;
    long left = 0;
    for (auto _ : state) {
        if (left == 0) {
            if (session && AttemptEnded()) {
                state.SkipWithError("the attempt ended before the end of the stage");
                break;
            }
            state.PauseTiming();
            session.reset();
            session = LaunchOn(stage);
            session->platform().touches().Press(0, Gravlo::Sim::SimSession::kPlayAreaPoint);
            left = stage.stepsBeforeEnd();
            state.ResumeTiming();
        }
        session->RunFrame();
        --left;
    }
    if (!state.error_occurred() && AttemptEnded())
        state.SkipWithError("the attempt ended before the end of the stage");
    state.counters["volumes"] = stage.volumes();
}
BENCHMARK(BM_FrameBallMoving)->Apply(Volumes);

}  // namespace
