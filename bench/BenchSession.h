#pragma once

#include <filesystem>
#include <memory>

#include "apps/sim/SimSession.h"

namespace Gravlo::Bench {

// A folder of the benchmarks' own below the system's temporary folder, removed when the program
// ends, so nothing of a player's save is touched.
const std::filesystem::path& ScratchFolder();

// Launch options for `content` with an empty save folder of the benchmark's own and one physics step
// per frame, as the comparison engine runs.
Sim::LaunchOptions Options(const std::filesystem::path& content);

// The game launched from a fresh process-like state and an empty save, run to its first interactive
// frame.
std::unique_ptr<Sim::SimSession> Launch(const Sim::LaunchOptions& options);

// Runs frames on a launched session until its game is interactive; the number of frames it took.
long RunToInitialized(Sim::SimSession& session);

}  // namespace Gravlo::Bench
