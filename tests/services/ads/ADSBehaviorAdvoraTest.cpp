/*
 * Plays rewarded videos against a network whose behaviour each test chooses, and checks what the
 * caller is told and on which frame. A test registers settings and network first, then creates the
 * behaviour, whose creation already fails on an empty app id. Requests pass a recorder that notes
 * every answer with the frame count, and time moves only when the test ticks frames. The expected
 * frame numbers count from zero, so each test needs a fresh engine clock.
 */
#include "services/ads/ADSBehaviorAdvora.h"

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "sdk/RewardedVideoSdk.h"

using namespace Orvex::Monetization;
using Sdk::RewardedVideoNetwork;
using Sdk::RewardedVideoResult;

namespace {

struct Answer {
    bool success;
    std::string error;
    std::uint64_t frame;
    // Lets whole lists of answers be compared at once, so a wrong frame fails a test just as a
    // wrong text does.
    bool operator==(const Answer&) const = default;
};

class RewardedVideo : public ::testing::Test {
protected:
    void UseNetwork(RewardedVideoNetwork network, std::string appId = "advora-test-app",
                    float breakTime = 5) {
        // The values are captured by copy because the factory is kept after this call's parameters
        // are gone.
        Engine::Resources::Register(ADSSettingsAdvora::kResourcePath, [appId, breakTime] {
            auto settings = std::make_shared<ADSSettingsAdvora>();
            settings->m_androidAppId = appId;
            settings->m_breakTime = breakTime;
            return settings;
        });
        Sdk::RewardedVideoSdk::SetNetwork(network);
    }
    ADSResultsHandler Recorder() {
        // The handler writes into the fixture, so it must not be called once the test is over.
        return [this](bool success, const std::string& error) {
            answers.push_back({success, error, Engine::Time::frameCount()});
        };
    }
    // Half a second is exact in binary, so summed frames reach whole seconds without rounding: ten
    // of them make exactly 5.
    void Frames(int count, float dt = 0.5f) {
        for (int i = 0; i < count; ++i) Engine::Runtime::Tick(dt);
    }

    std::vector<Answer> answers;
};

TEST_F(RewardedVideo, ReadyVideoIsShownDuringTheCallAndAnsweredWithTheResult) {
    UseNetwork({0, 0, RewardedVideoResult::Finished});
    auto behavior = ADSBehavior::Create<ADSBehaviorAdvora>();
    behavior->ShowRewardedVideo(Recorder());
    // Playback starts inside the call, yet the answer waits for the next tick, so a caller is not
    // called back from within its own request.
    EXPECT_TRUE(Sdk::RewardedVideoSdk::playback().has_value());
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, (std::vector<Answer>{{true, "", 1}}));
}

TEST_F(RewardedVideo, FailedVideoAnswersWithTheFailureText) {
    UseNetwork({0, 0, RewardedVideoResult::Failed});
    auto behavior = ADSBehavior::Create<ADSBehaviorAdvora>();
    behavior->ShowRewardedVideo(Recorder());
    Frames(1);
    EXPECT_EQ(answers, (std::vector<Answer>{{false, "The AD failed (rewardedVideo)", 1}}));
}

class NeverLoaded : public RewardedVideo, public ::testing::WithParamInterface<float> {};

TEST_P(NeverLoaded, BreakTimeEndsOnTheFrameFiveRealSecondsHaveAccumulated) {
    UseNetwork({-1, 0, RewardedVideoResult::Finished});
    // At scale 0 game time stands still; the same result for both scales shows that the break runs
    // on unscaled time.
    Engine::Time::SetTimeScale(GetParam());
    auto behavior = ADSBehavior::Create<ADSBehaviorAdvora>();
    behavior->ShowRewardedVideo(Recorder());
    // Nine frames make 4.5 s, still under the break of 5. The tenth brings the sum to exactly 5.0
    // and is answered on that very frame, so reaching the limit is enough.
    Frames(9);  // 4.5 s
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers,
              (std::vector<Answer>{{false, "Not loaded during a BREAK_TIME (5 sec (rewardedVideo)", 10}}));
}

INSTANTIATE_TEST_SUITE_P(RewardedVideo, NeverLoaded, ::testing::Values(1.0f, 0.0f));

TEST_F(RewardedVideo, SecondRequestWhileTheFirstWaitsIsRefusedAtOnce) {
    UseNetwork({2, 0, RewardedVideoResult::Finished});
    auto behavior = ADSBehavior::Create<ADSBehaviorAdvora>();
    behavior->ShowRewardedVideo(Recorder());
    Frames(1);
    // The refusal is recorded during the call, still on frame 1, and leaves the waiting request
    // alone: that one succeeds within the next five frames.
    behavior->ShowRewardedVideo(Recorder());
    EXPECT_EQ(answers, (std::vector<Answer>{{false, "AD process is working now (rewardedVideo)", 1}}));
    Frames(5);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].success);
}

TEST_F(RewardedVideo, SkippedVideoIsNotAnsweredAndTheNextRequestIsRefused) {
    UseNetwork({0, 0, RewardedVideoResult::Skipped});
    auto behavior = ADSBehavior::Create<ADSBehaviorAdvora>();
    behavior->ShowRewardedVideo(Recorder());
    Frames(2);
    EXPECT_TRUE(answers.empty());
    behavior->ShowRewardedVideo(Recorder());
    EXPECT_EQ(answers, (std::vector<Answer>{{false, "AD process is working now (rewardedVideo)", 2}}));
    // The third request is accepted and answered on frame 3; the refusal from frame 2 stays at
    // index 0.
    Sdk::RewardedVideoSdk::SetNetwork({0, 0, RewardedVideoResult::Finished});
    behavior->ShowRewardedVideo(Recorder());
    Frames(1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], (Answer{true, "", 3}));
}

TEST_F(RewardedVideo, EmptyAppIdFailsTheInitialisation) {
    UseNetwork({}, "");
    try {
        ADSBehavior::Create<ADSBehaviorAdvora>();
        FAIL() << "initialisation should fail";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "ADS BEHAVIOR ADVORA: APP_ID is null or empty: ");
    }
}

TEST_F(RewardedVideo, MissingCallbackStillClearsTheBusyMark) {
    UseNetwork({0, 0, RewardedVideoResult::Finished});
    auto behavior = ADSBehavior::Create<ADSBehaviorAdvora>();
    // No one hears of this video's end, so the next request is the evidence: a single successful
    // answer means it was not refused as busy.
    behavior->ShowRewardedVideo(nullptr);
    Frames(2);
    behavior->ShowRewardedVideo(Recorder());
    Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].success);
}

}  // namespace
