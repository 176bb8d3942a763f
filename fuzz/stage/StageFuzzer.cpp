// A stage file (content/data/stages/*.json): read and checked by the content loader; a file it takes is
// built into its node tree and runs a second of frames, so its pieces move, turn and meet the overlap
// pass with the values it holds. Bad input must end in a StageContentError.

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/gameplay/GameplaySounds.h"
#include "content/stages/StageContentError.h"
#include "content/stages/StageFileReader.h"
#include "content/stages/StageTemplate.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace {

constexpr int kFramesPerStage = 60;

// The loader reads a path, so each input goes through one file of this process's own.
const std::filesystem::path& StageFilePath() {
    static const std::filesystem::path path = [] {
        const auto folder =
            std::filesystem::temp_directory_path() / ("gravlo-fuzz-stage-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        return folder / "stage.json";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(StageFilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Gravlo::Content::StageFile stage;
    try {
        stage = Gravlo::Content::ReadStageFile(StageFilePath());
    } catch (const Gravlo::Content::StageContentError&) {
        return 0;
    }

    Engine::Log::SetEcho(false);
    Gravlo::Content::RegisterGameplaySounds();
    Engine::Scene::Active().AddRoot(Gravlo::Content::BuildStageTemplate(stage, nullptr));
    for (int frame = 0; frame < kFramesPerStage; ++frame) Engine::Runtime::Tick(1.0f / 60.0f);
    Engine::Runtime::Reset();
    return 0;
}
