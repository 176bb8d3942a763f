#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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
    // Whether the run makes and offers the daily stage. Its check runs the engine's frames with the
    // scene free: before the main scene loads, so the run's frame count and clock start after them,
    // or, with dailyAway, in a process of its own (DailyCheckAway), the offer coming between frames.
    bool offerDaily = true;
    bool dailyAway = false;
};

// The daily stage's check in a process of its own: a copy of this one, made before the game has run a
// frame, so it measures with the engine as the check before the main scene does (the same draw, the
// same figures), while this one's first frames need not wait. It answers one line
// (Content::DailyAnswerLine) and ends; a check still running is ended with its owner.
class DailyCheckAway {
public:
    // Starts the check of `date`; the stage resources must be registered and no frame run yet.
    explicit DailyCheckAway(const Daily::CivilDate& date);
    ~DailyCheckAway();
    DailyCheckAway(const DailyCheckAway&) = delete;
    DailyCheckAway& operator=(const DailyCheckAway&) = delete;

    // The answer once the check has given it, without waiting; none while it runs. Throws when the
    // check ended without one.
    std::optional<std::string> Poll();
    // Waits for the answer, at most `limit` (Poll then gives it); throws when none came by then.
    void Wait(std::chrono::milliseconds limit);

private:
    void Read(int timeoutMs);
    void Reap();

    int pid_ = -1;
    int pipe_ = -1;
    std::string received_;
    std::optional<std::string> answer_;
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
    // Offers the daily stage checked away (LaunchOptions::dailyAway) once it has answered; RunFrame
    // calls it after each frame, a program that ticks the engine itself calls it between frames.
    void TakeDailyAnswer();
    // The check still running away; null when there is none (made already, or never asked for).
    DailyCheckAway* dailyCheck() { return dailyCheck_.get(); }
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
    std::unique_ptr<DailyCheckAway> dailyCheck_;
};

}  // namespace Gravlo::Sim
