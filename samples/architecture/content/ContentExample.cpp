/*
 * Finds the program's folder, derives the data and font paths from it, and hands the sample's
 * templates and scene to the engine. RegisterAll names the key file before reading it, and does
 * both ahead of the registrations, so a key file that throws leaves none of them made.
 */
#include "content/ContentExample.h"

#include <system_error>

#include "content/InterfaceExample.h"
#include "content/LoadingScreenExample.h"
#include "content/SceneExample.h"
#include "content/UIPopupSavedTemplate.h"
#include "content/UIScreenExampleTemplate.h"
#include "framework/storage/StorageKeyTexts.h"

namespace Orvex::Samples::Architecture::Content::ContentExample {

std::filesystem::path ProgramFolder() {
    std::error_code unknown;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", unknown);
    // If the link cannot be resolved, the working directory stands in, and content is then looked
    // for where the program was started.
    return unknown ? std::filesystem::current_path() : program.parent_path();
}

std::filesystem::path DefaultDataFolder() {
    return ProgramFolder() / "data";
}

std::filesystem::path DefaultFont() {
    return ProgramFolder() / "fonts" / "DejaVuSans-Bold.ttf";
}

void RegisterAll(const std::filesystem::path& dataFolder) {
    using Orvex::Architecture::StorageSystem::StorageKeyTexts;
    StorageKeyTexts::UseFile(dataFolder / "storage.json");
    // Read now: a bad file stops the start, not the first save.
    StorageKeyTexts::Current();
    LoadingScreenExample::Register();
    InterfaceExample::Register();
    UIScreenExampleTemplate::Register();
    UIPopupSavedTemplate::Register();
    SceneExample::Register();
}

}  // namespace Orvex::Samples::Architecture::Content::ContentExample
