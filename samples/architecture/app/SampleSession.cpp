/*
 * Sets up the engine in the constructor, advances it one tick per RunFrame and resets the runtime
 * on destruction. Names, folders, save store and content are all in place before the scene is
 * loaded, and that order must be kept.
 */
#include "app/SampleSession.h"

#include "SceneConfigExample.h"
#include "content/ContentExample.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/KeyValueStore.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"

namespace Orvex::Samples::Architecture::App {

SampleSession::SampleSession(const SampleOptions& options) : dt_(options.dt) {
    Engine::Application::SetProductName(kProductName);
    if (!options.deviceModel.empty()) Engine::Application::SetDeviceModel(options.deviceModel);
    Engine::DataFolder::SetFolderName(kFolderName);
    if (!options.dataDir.empty()) Engine::DataFolder::Set(options.dataDir);
    Engine::KeyValueStore::UseSaveDatabase();
    Content::ContentExample::RegisterAll(
        options.contentDir.empty() ? Content::ContentExample::DefaultDataFolder() : options.contentDir);
    Engine::SceneLoader::Load(SceneConfigExample::kSceneName);
}

SampleSession::~SampleSession() {
    Engine::Runtime::Reset();
}

// Time advances by the fixed dt_, whatever the real time passed.
void SampleSession::RunFrame() {
    Engine::Runtime::Tick(dt_);
    // The hook is optional, and calling an empty std::function would throw.
    if (frameHook_) frameHook_();
}

}  // namespace Orvex::Samples::Architecture::App
