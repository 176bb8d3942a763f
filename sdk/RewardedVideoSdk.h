#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/FullScreenVideo.h"
#include "engine/Ref.h"

namespace Sdk {

enum class RewardedVideoResult { Failed, Skipped, Finished };

// How the simulated ad network behaves; `--ads MODE` picks one by name.
struct RewardedVideoNetwork {
    double loadSeconds = 1;   // real time until a placement is ready; negative: never
    double watchSeconds = 0;  // real time a video plays before it reports
    RewardedVideoResult outcome = RewardedVideoResult::Finished;
    // "ready" (loads in 1 s, finishes), "instant", "never", "fail", "skip"; nullopt for another name.
    static std::optional<RewardedVideoNetwork> FromName(const std::string& name);
};

// The rewarded-video ad network SDK, our own simulated layer. A placement becomes ready a load time
// after initialisation; showing it plays a video for a while (the window draws a countdown the player
// can watch out or skip, through Engine::FullScreenVideo) and the result comes back on the main
// thread, in a frame after the call. Runtime::Reset clears it.
class RewardedVideoSdk {
public:
    using ShowResult = RewardedVideoResult;
    using Network = RewardedVideoNetwork;

    using Playback = Engine::FullScreenVideo::Playback;

    static void SetNetwork(const Network& network) { network_ = network; }
    static void SetDebugMode(bool debug) { debugMode_ = debug; }
    static bool debugMode() { return debugMode_; }
    static void Initialize(const std::string& appId, bool testMode);
    static bool IsReady(const std::string& placementId);
    static void Show(const std::string& placementId, std::function<void(ShowResult)> onResult);

    // The video on screen, if any, for the back end that draws it; it may end it early.
    static std::optional<Playback> playback();
    static void SkipPlayback();

    static void Reset();

private:
    class Player;
    static void Deliver(ShowResult result);

    static inline Network network_;
    static inline bool debugMode_ = false;
    static inline bool initialized_ = false;
    static inline double initializedAt_ = 0;
    static inline Engine::Ref<Player> player_;
};

}  // namespace Sdk
