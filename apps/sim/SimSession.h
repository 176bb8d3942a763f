#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <optional>

#include "engine/Math.h"
#include "engine/Screen.h"
#include "game/daily/CivilDate.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sdk/RewardedVideoSdk.h"

namespace Gravlo::Sim {

// What a run of the game is started with; both programs take these options.
struct LaunchOptions {
    std::filesystem::path content;
    std::filesystem::path dataDir;  // empty: the per-user data folder
    std::string deviceModel;        // empty: the platform's
    unsigned seed = 1;
    float dt = 1.0f / 60.0f;
    Sdk::RewardedVideoNetwork adNetwork;    // --ads MODE
    std::optional<Daily::CivilDate> today;  // --today: the date the run plays in; else the device's
    // Whether the run makes and offers the daily stage. Its check runs the engine's frames before
    // the main scene loads, so the run's frame count and clock start after them.
    bool offerDaily = true;
};

// The real game, headless: content registered, the main scene loaded, frames run on demand.
class SimSession {
public:
    // Where a scripted finger goes down: the play area, below the HUD and away from its buttons.
    static constexpr Engine::Vec2 kPlayAreaPoint{Engine::Screen::kWidth / 2, 1250};

    explicit SimSession(const LaunchOptions& options);
    // Ends the game while every class-wide object it may still reach exists: a program's statics are
    // destroyed in an order nobody chose, and the game's objects unsubscribe from class-wide events.
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    void RunFrame();
    // Runs after every frame RunFrame runs (a window draws and reads its events there).
    void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
    // Frames for `seconds` of unscaled game time at the session's frame length (at least one).
    void RunFor(double seconds);
    // Taps the active button or toggle on a node of that name through the event system: down in one
    // frame, up in the next, like a quick finger. False when there is no such control.
    bool Tap(const std::string& controlName);

    float dt() const { return dt_; }
    Platform::Headless::HeadlessPlatform& platform() { return platform_; }

private:
    Platform::Headless::HeadlessPlatform& platform_;
    float dt_;
    std::function<void()> frameHook_;
};

}  // namespace Gravlo::Sim
