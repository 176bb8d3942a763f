/*
 * Checks the headless platform from both sides: scripted touches go in and come out of Input,
 * while sounds, vibrations and opened addresses are recorded for the test to read. Each test
 * installs the platform first and then moves time on with Runtime::Tick, because a touch is seen
 * only after a tick and records carry a frame number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioOutput.h"
#include "engine/AudioSource.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace Engine;
using Platform::Headless::HeadlessPlatform;

namespace {

TEST(HeadlessPlatform, ScriptedFingersReachTheEngineFromTheNextFrame) {
    HeadlessPlatform& platform = HeadlessPlatform::Install();
    platform.touches().Press(1, {540, 960});
    // A press is only queued until the next tick, so the engine sees nothing yet.
    EXPECT_TRUE(Input::touches().empty());
    Runtime::Tick(0.016f);
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].fingerId, 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::touches()[0].position, (Vec2{540, 960}));

    // Finger 1 is still held, so this tap comes second in the list. It begins in one frame and
    // ends in the next without a release call.
    platform.touches().Tap(2, {10, 10});
    Runtime::Tick(0.016f);
    ASSERT_EQ(Input::touches().size(), 2u);
    EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Began);
    Runtime::Tick(0.016f);
    EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Ended);
}

TEST(HeadlessPlatform, RecordsSoundsAndVibrationsWithTheirFrames) {
    HeadlessPlatform& platform = HeadlessPlatform::Install();
    AudioSource& source = Scene::Active().CreateRoot("audio").AddComponent<AudioSource>();
    // One tick before the first sound and one between the two give them frames 1 and 2; the
    // vibration shares the second.
    Runtime::Tick(0.016f);
    source.PlayOneShot(std::make_shared<AudioClip>("star", std::vector<float>{0.1f}));
    Runtime::Tick(0.016f);
    source.PlayOneShot(std::make_shared<AudioClip>("death", std::vector<float>{0.1f}));
    Device::Vibrate();

    ASSERT_EQ(platform.audio().played().size(), 2u);
    EXPECT_EQ(platform.audio().played()[0].clip, "star");
    EXPECT_EQ(platform.audio().played()[0].frame, 1u);
    EXPECT_EQ(platform.audio().played()[1].frame, 2u);
    EXPECT_EQ(platform.device().vibrationFrames(), std::vector<std::uint64_t>{2u});
}

TEST(HeadlessPlatform, ResetUnplugsItAndForgetsWhatItRecorded) {
    HeadlessPlatform& platform = HeadlessPlatform::Install();
    platform.touches().Press(0, {1, 1});
    Device::Vibrate();
    Device::OpenURL("https://gravlo.example");
    Runtime::Tick(0.016f);

    // The finger was never released and the records were never cleared, so the empty state below
    // is the work of the reset alone. The platform object itself can still be read afterwards.
    Runtime::Reset();
    EXPECT_EQ(platform.device().vibrationCount(), 0u);
    EXPECT_TRUE(platform.device().openedUrls().empty());
    EXPECT_FALSE(platform.touches().IsDown(0));
    EXPECT_EQ(AudioOutput::backend(), nullptr);
    EXPECT_EQ(Device::backend(), nullptr);
    EXPECT_EQ(Input::source(), nullptr);
    EXPECT_TRUE(Input::touches().empty());
}

}  // namespace
