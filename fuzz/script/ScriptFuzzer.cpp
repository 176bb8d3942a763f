// A gravlo-sim script against the real game, headless, on the shipped content and no save: every line
// parsed and run until the frame budget is spent. Bad lines must end in a ScriptError.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "apps/sim/ScriptError.h"
#include "apps/sim/ScriptRunner.h"
#include "apps/sim/SimSession.h"
#include "engine/Log.h"

namespace {

// Ten seconds of play: past start-up (about a second) and a stage or two, while an input still runs
// in well under a second.
constexpr int kMaxFrames = 600;
constexpr std::size_t kMaxLines = 64;

// Thrown by the frame hook once the budget is spent; on purpose no std::exception, so nothing in the
// game's own handlers takes it for an error of theirs.
struct FrameBudgetSpent {};

const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder = [] {
        const auto path =
            std::filesystem::temp_directory_path() / ("gravlo-fuzz-script-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEcho(false);
    Gravlo::Sim::LaunchOptions options;
    options.content = GRAVLO_SOURCE_DIR "/content";
    options.dataDir = DataFolder();
    // Each input starts from no save at all, whatever the one before it wrote.
    for (const char* file : {"save.db", "save.db-wal", "save.db-shm", "analytics.jsonl"})
        std::filesystem::remove(DataFolder() / file);
    {
        Gravlo::Sim::SimSession session(options);
        int frames = 0;
        session.SetFrameHook([&frames] {
            if (++frames > kMaxFrames) throw FrameBudgetSpent{};
        });
        std::ostringstream out;
        Gravlo::Sim::ScriptRunner runner(session, out);
        std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
        std::string line;
        try {
            for (std::size_t n = 0; n < kMaxLines && std::getline(script, line); ++n) {
                try {
                    if (!runner.RunLine(line)) break;
                } catch (const Gravlo::Sim::ScriptError&) {
                    // gravlo-sim stops at a bad line; going on reaches more of the game per input.
                }
            }
        } catch (const FrameBudgetSpent&) {
        }
    }
    return 0;
}
