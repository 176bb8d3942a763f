/*
 * Simulates a rewarded-video network with static state and one player component. Initialize starts
 * the load clock, IsReady compares it with the network's load time, and Show arms the player. The
 * video ends either in the player's Update, once its time has run out, or in SkipPlayback; both go
 * through Deliver, which calls the caller back and restarts the load clock.
 */
#include "sdk/RewardedVideoSdk.h"

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/ResetHook.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace Sdk {

namespace {

const Engine::ResetHook kRewardedVideoReset{&RewardedVideoSdk::Reset};

}  // namespace

// Plays one video at a time on a persistent node and reports from its Update.
class RewardedVideoSdk::Player : public Engine::Component {
public:
    std::function<void(ShowResult)> onResult;
    double startedAt = 0;
    double duration = 0;
    ShowResult outcome = ShowResult::Finished;
    bool playing = false;

    void Update() override {
        // Unscaled time keeps the video running while the game's time is paused.
        if (playing && Engine::Time::unscaledTime() - startedAt >= duration)
            RewardedVideoSdk::Deliver(outcome);
    }
};

std::optional<RewardedVideoNetwork> RewardedVideoNetwork::FromName(const std::string& name) {
    using Result = RewardedVideoResult;
    if (name == "ready") return RewardedVideoNetwork{};
    if (name == "instant") return RewardedVideoNetwork{0, 0, Result::Finished};
    // A negative load time makes IsReady return false however long one waits.
    if (name == "never") return RewardedVideoNetwork{-1, 0, Result::Finished};
    if (name == "fail") return RewardedVideoNetwork{0, 0, Result::Failed};
    if (name == "skip") return RewardedVideoNetwork{0, 0, Result::Skipped};
    return std::nullopt;
}

void RewardedVideoSdk::Initialize(const std::string&, bool) {
    initialized_ = true;
    initializedAt_ = Engine::Time::unscaledTime();
}

bool RewardedVideoSdk::IsReady(const std::string&) {
    // A running video makes every placement unready, since the id is ignored and all share one
    // player.
    const bool playing = player_ && player_->playing;
    return initialized_ && !playing && network_.loadSeconds >= 0 &&
           Engine::Time::unscaledTime() - initializedAt_ >= network_.loadSeconds;
}

void RewardedVideoSdk::Show(const std::string& placementId, std::function<void(ShowResult)> onResult) {
    if (!player_) {
        Engine::Node& node = Engine::Scene::Active().CreateRoot("[REWARDED VIDEO]");
        node.SetPersistent();
        player_ = &node.AddComponent<Player>();
    }
    // The back end draws the video's cover from what it is told here.
    Engine::FullScreenVideo::SetPlayer({[] { return playback(); }, [] { SkipPlayback(); }});
    Player& player = *player_;
    player.onResult = std::move(onResult);
    player.startedAt = Engine::Time::unscaledTime();
    // A placement that is not ready fails at once (in the next frame), as a real network does.
    const bool ready = IsReady(placementId);
    player.duration = ready ? network_.watchSeconds : 0;
    player.outcome = ready ? network_.outcome : ShowResult::Failed;
    player.playing = true;
}

std::optional<RewardedVideoSdk::Playback> RewardedVideoSdk::playback() {
    if (!player_ || !player_->playing) return std::nullopt;
    const double elapsed = Engine::Time::unscaledTime() - player_->startedAt;
    // With a duration of 5 and 2 seconds elapsed, 3 remain; a late frame gives 0, not a negative
    // rest.
    return Playback{std::max(0.0, player_->duration - elapsed), player_->duration};
}

void RewardedVideoSdk::SkipPlayback() {
    if (player_ && player_->playing) Deliver(ShowResult::Skipped);
}

void RewardedVideoSdk::Deliver(ShowResult result) {
    Player& player = *player_;
    player.playing = false;
    // The next video loads anew.
    initializedAt_ = Engine::Time::unscaledTime();
    // The callback is moved out and playing already cleared before the call, so a callback may
    // call Show again without its new callback being overwritten here.
    auto onResult = std::move(player.onResult);
    if (onResult) onResult(result);
}

void RewardedVideoSdk::Reset() {
    network_ = {};
    debugMode_ = false;
    initialized_ = false;
    initializedAt_ = 0;
    // Drops the reference, so the next Show creates a new node and player.
    player_ = nullptr;
}

}  // namespace Sdk
