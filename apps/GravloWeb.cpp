// gravlo on the web: the game in a phone's browser. Built only by the emscripten build
// (scripts/web-build.sh, platform/web/gravlo/CMakeLists.txt); the page is platform/web/gravlo/index.html.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/stages/DailyStages.h"
#include "engine/Application.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/render/DrawList.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/daily/DailyClock.h"
#include "game/probe/GameProbe.h"
#include "game/probe/HazardReport.h"
#include "game/probe/StateReport.h"
#include "game/render/FrameRenderer.h"
#include "platform/web/AnalyticsConsole.h"
#include "platform/web/KeyValueStoreLocalStorage.h"
#include "platform/web/WebFramePacer.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebTestHooks.h"
#include "sdk/AnalyticsJournal.h"

namespace {

// Part of the save's key. A browser has no model name of its own worth keeping, and one read from the
// user agent would change with every browser update and lose the save, so every browser is one model.
constexpr const char* kDeviceModel = "Browser";
// A frame after a stall (a background tab, a debugger) counts as this long at most, so the ball does
// not jump through the stage.
constexpr double kLongestFrame = 0.1;
// Players' saves were stored under the bare keys, with the store's own items under "gravlo:".
const Platform::Web::LocalStorageNames kStorageNames{.prefix = "gravlo:", .prefixGameKeys = false};

class WebGame {
public:
    WebGame() {
        Engine::Random::Seed(static_cast<std::uint32_t>(emscripten_get_now()));
        Engine::Application::SetDeviceModel(kDeviceModel);
        Engine::KeyValueStore::Use(Platform::Web::KeyValueStoreLocalStorage::OpenOrMemory(kStorageNames));
        Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
        // Before the main scene: the check runs the engine's frames.
        Gravlo::Content::RegisterDailyStage(Gravlo::Daily::DailyClock::Today());
        platform_.Install();
        Platform::Web::WebTestHooks::SetProbes({&Gravlo::Probe::StateReport, &Gravlo::Probe::HazardReport,
                                                &Gravlo::Probe::GameProbe::ControlRect});
        Engine::SceneLoader::Load(Gravlo::Architecture::SceneConfigGravlo::kSceneName);
        last_ = emscripten_get_now();
    }

    void Frame() {
        const double now = emscripten_get_now();
        pacer_.SetTargetFrameRate(Engine::Application::targetFrameRate());
        if (!pacer_.Due(now)) return;
        const double dt = std::min((now - last_) / 1000.0, kLongestFrame);
        last_ = now;
        platform_.BeginFrame();
        analytics_.Forward(Sdk::AnalyticsJournal::lines());
        if (!platform_.paused()) Engine::Runtime::Tick(static_cast<float>(dt));
        frame_.Build(list_);
        platform_.Render(list_);
        analytics_.Forward(Sdk::AnalyticsJournal::lines());
    }

private:
    Platform::Web::WebPlatform platform_;
    Platform::Web::WebFramePacer pacer_;
    Platform::Web::AnalyticsConsole analytics_;
    Gravlo::Render::FrameRenderer frame_;
    Engine::Render::DrawList list_;
    double last_ = 0;
};

std::unique_ptr<WebGame>& Game() {
    static std::unique_ptr<WebGame> game;
    return game;
}

void RunFrame() {
    try {
        Game()->Frame();
    } catch (const std::exception& error) {
        // The frame loop guards the game's own callbacks; this is the drawing around it. The page
        // keeps running and the next frame tries again.
        Engine::Log::Error(std::string("Frame failed: ") + error.what());
    }
}

}  // namespace

int main() {
    try {
        Game() = std::make_unique<WebGame>();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("gravlo cannot start: ") + error.what());
        EM_ASM({ OrvexHost.fatal(UTF8ToString($0)); }, error.what());
        return 1;
    }
    // Called at every refresh (requestAnimationFrame), which the pacer holds to the game's frame rate;
    // main returns and the runtime stays.
    emscripten_set_main_loop(RunFrame, 0, false);
    return 0;
}
