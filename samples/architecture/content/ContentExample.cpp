/*
 * Prepares what the sample needs before its scene is loaded: the key texts of the save cipher,
 * then the build functions of its templates and scene, which are handed to the engine by the
 * individual Register calls.
 */
#include "samples/architecture/content/ContentExample.h"

#include "framework/storage/StorageKeyTexts.h"
#include "samples/architecture/content/InterfaceExample.h"
#include "samples/architecture/content/LoadingScreenExample.h"
#include "samples/architecture/content/SceneExample.h"
#include "samples/architecture/content/UIScreenExampleTemplate.h"

namespace Orvex::Samples::Architecture::Content::ContentExample {

std::filesystem::path DefaultDataFolder() {
    return ORVEX_SAMPLE_DATA_DIR;
}

void RegisterAll(const std::filesystem::path& dataFolder) {
    using Orvex::Architecture::StorageSystem::StorageKeyTexts;
    // Has to come before Current below, so that the read uses this file.
    StorageKeyTexts::UseFile(dataFolder / "storage.json");
    // Read now: a bad file stops the start, not the first save.
    StorageKeyTexts::Current();
    LoadingScreenExample::Register();
    InterfaceExample::Register();
    UIScreenExampleTemplate::Register();
    SceneExample::Register();
}

}  // namespace Orvex::Samples::Architecture::Content::ContentExample
