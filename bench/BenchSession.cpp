/*
 * Gives a benchmark a game session that starts from nothing: engine state reset, save folder
 * emptied, then frames run until the game is initialized. The save lies in a scratch folder named
 * after the process id, so two benchmark processes running at once do not share one.
 */
#include "bench/BenchSession.h"

#include <unistd.h>

#include <string>

#include "content/gameplay/GameplayTuning.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "framework/Game.h"

namespace Gravlo::Bench {

namespace fs = std::filesystem;

namespace {

class Scratch {
public:
    Scratch() : path_(fs::temp_directory_path() / ("gravlo-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor ends the program.
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

const fs::path& ScratchFolder() {
    static const Scratch scratch;
    return scratch.path();
}

Sim::LaunchOptions Options(const fs::path& content) {
    Sim::LaunchOptions options;
    options.content = content;
    options.dataDir = ScratchFolder() / "save";
    options.dt = Content::GameplayTuning::kPhysicsStep;
    return options;
}

long RunToInitialized(Sim::SimSession& session) {
    using Orvex::Architecture::Game;
    long frames = 0;
    // The state is tested before each frame, so an initialized game gives 0.
    for (; Game::state() != Orvex::Architecture::State::Initialized; ++frames) session.RunFrame();
    return frames;
}

std::unique_ptr<Sim::SimSession> Launch(const Sim::LaunchOptions& options) {
    Engine::Log::SetEcho(false);
    Engine::Runtime::Reset();
    fs::remove_all(options.dataDir);
    auto session = std::make_unique<Sim::SimSession>(options);
    RunToInitialized(*session);
    return session;
}

}  // namespace Gravlo::Bench
