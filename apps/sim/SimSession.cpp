#include "apps/sim/SimSession.h"

#include "content/Content.h"
#include "content/stages/DailyStages.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/Time.h"
#include "game/architecture/GameGravlo.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/daily/DailyClock.h"
#include "game/probe/GameProbe.h"
#include "sdk/AnalyticsJournal.h"
#include "sdk/RewardedVideoSdk.h"

namespace Gravlo::Sim {

SimSession::SimSession(const LaunchOptions& options)
    : platform_(Platform::Headless::HeadlessPlatform::Install()), dt_(options.dt) {
    Engine::Random::Seed(options.seed);
    Engine::Application::SetProductName(Architecture::GameGravlo::kProductName);
    if (!options.deviceModel.empty()) Engine::Application::SetDeviceModel(options.deviceModel);
    if (!options.dataDir.empty()) Engine::DataFolder::Set(options.dataDir);
    Engine::KeyValueStore::UseSaveDatabase();
    // Not DataFolder::File: a folder that cannot be made is the save store's to report, not a reason to stop.
    Sdk::AnalyticsJournal::SetFile(Engine::DataFolder::Location() / "analytics.jsonl");
    Sdk::RewardedVideoSdk::SetNetwork(options.adNetwork);
    Content::RegisterAll(options.content);
    if (options.today) Daily::DailyClock::SetToday(options.today);
    // Measured by running the engine's frames, so before the main scene is there to run along.
    if (options.offerDaily) Content::RegisterDailyStage(Daily::DailyClock::Today());
    Engine::SceneLoader::Load(Architecture::SceneConfigGravlo::kSceneName);
}

SimSession::~SimSession() {
    Engine::Runtime::Reset();
}

void SimSession::RunFrame() {
    Engine::Runtime::Tick(dt_);
    if (frameHook_) frameHook_();
}

bool SimSession::Tap(const std::string& controlName) {
    const auto rect = Probe::GameProbe::ControlRect(controlName);
    if (!rect) return false;
    platform_.touches().Tap(0, rect->center());
    RunFrame();
    RunFrame();
    return true;
}

void SimSession::RunFor(double seconds) {
    // On the unscaled clock, so a paused game (time scale 0) still lets a script wait.
    const double until = Engine::Time::unscaledTime() + seconds;
    do RunFrame();
    while (Engine::Time::unscaledTime() + 1e-9 < until);
}

}  // namespace Gravlo::Sim
