// gravlo on the web: the game in a phone's browser. Built only by the emscripten build
// (scripts/web-build.sh, platform/web/gravlo/CMakeLists.txt); the page is platform/web/gravlo/index.html.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "content/Content.h"
#include "content/stages/DailyStages.h"
#include "engine/Application.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/render/DrawList.h"
#include "game/architecture/GameGravlo.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/daily/DailyClock.h"
#include "game/probe/GameProbe.h"
#include "game/probe/HazardReport.h"
#include "game/probe/StateReport.h"
#include "game/render/FrameRenderer.h"
#include "platform/web/AnalyticsConsole.h"
#include "platform/web/KeyValueStoreLocalStorage.h"
#include "platform/web/WebGameLoop.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebTestHooks.h"
#include "sdk/AnalyticsJournal.h"

namespace {

// Part of the save's key. A browser has no model name of its own worth keeping, and one read from the
// user agent would change with every browser update and lose the save, so every browser is one model.
constexpr const char* kDeviceModel = "Browser";
// Players' saves were stored under the bare keys, with the store's own items under "gravlo:".
const Platform::Web::LocalStorageNames kStorageNames{.prefix = "gravlo:", .prefixGameKeys = false};

// Gravlo's frame: the world and the interface drawn by its renderer, the analytics lines handed to the
// page's console as they come.
class GravloFrame final : public Platform::Web::WebGameFrame {
public:
    void Build(Engine::Render::DrawList& list) override { frame_.Build(list); }
    void BeforeTick() override { analytics_.Forward(Sdk::AnalyticsJournal::lines()); }
    void AfterRender() override { analytics_.Forward(Sdk::AnalyticsJournal::lines()); }

private:
    Platform::Web::AnalyticsConsole analytics_;
    Gravlo::Render::FrameRenderer frame_;
};

// The start in steps, one a refresh (Platform::Web::RunWebGame): none holds the page for long.
std::vector<std::function<void()>> PrepareGravlo() {
    return {
        [] {
            Engine::Random::Seed(static_cast<std::uint32_t>(emscripten_get_now()));
            Engine::Application::SetProductName(Gravlo::Architecture::GameGravlo::kProductName);
            Engine::Application::SetDeviceModel(kDeviceModel);
            Engine::KeyValueStore::Use(Platform::Web::KeyValueStoreLocalStorage::OpenOrMemory(kStorageNames));
            Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
        },
        // Before the main scene: the check runs the engine's frames.
        [] { Gravlo::Content::RegisterDailyStage(Gravlo::Daily::DailyClock::Today()); },
    };
}

std::unique_ptr<Platform::Web::WebGameFrame> StartGravlo(Platform::Web::WebPlatform& platform) {
    platform.Install();
    Platform::Web::WebTestHooks::SetProbes(
        {&Gravlo::Probe::StateReport, &Gravlo::Probe::HazardReport, &Gravlo::Probe::GameProbe::ControlRect});
    Engine::SceneLoader::Load(Gravlo::Architecture::SceneConfigGravlo::kSceneName);
    return std::make_unique<GravloFrame>();
}

}  // namespace

int main() {
    return Platform::Web::RunWebGame("gravlo", PrepareGravlo(), &StartGravlo);
}
