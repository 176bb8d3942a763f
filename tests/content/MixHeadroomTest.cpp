// The game's sounds as a speaker plays them: a long session of the real main scene — hits, breaks,
// stars, wins, summaries and clicks over the music — recorded by the headless back end, whose mix sums
// as the desktop mixer does. Nothing may reach full scale, where the mixer would clip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/gameplay/GameplaySounds.h"
#include "engine/AudioClip.h"
#include "engine/FeedbackSounds.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/Game.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/BreakableObstacle.h"
#include "game/gameplay/ChapterBook.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacle.h"
#include "game/gameplay/StageStar.h"
#include "game/ui/UIPopupDefeat.h"
#include "game/ui/UIPopupSummary.h"
#include "game/ui/UIPopupWin.h"
#include "support/content/HeadlessMainScene.h"

namespace {

using namespace Gravlo;
using Platform::Headless::HeadlessAudio;

constexpr int kRounds = 300;

class MixHeadroom : public Testing::HeadlessMainScene {
protected:
    static Gameplay::StageObject* Stage() {
        return Orvex::Architecture::Game::GetInteractor<Gameplay::StageInteractor>()->currentStage.get();
    }
    static Gameplay::BallObject& Ball() { return *Engine::Scene::Active().FindFirst<Gameplay::BallObject>(); }
    template <class Piece>
    static Piece* Unspent() {
        std::vector<Piece*> pieces;
        Stage()->node().GetComponentsInChildren(pieces);
        for (Piece* piece : pieces)
            if (piece->node().activeInHierarchy()) return piece;
        return nullptr;
    }
    template <class Popup>
    static bool Shown() {
        const Popup* popup = Engine::Scene::Active().FindFirst<Popup>();
        return popup && popup->isActive();
    }
    bool Playable() const {
        const auto* input =
            Orvex::Architecture::Game::GetInteractor<Gameplay::InputInteractor>()->inputController();
        return Stage() &&
               Orvex::Architecture::Game::GetInteractor<Gameplay::StageInteractor>()->hasLiveStage() &&
               input && !input->isBlocked() && !Shown<UI::UIPopupWin>() && !Shown<UI::UIPopupDefeat>() &&
               !Shown<UI::UIPopupSummary>() && BlockersHeld() == 0;
    }
    // Answers whatever the round left on screen — restart, next level, a summary declined — as a
    // player's taps would, until the next attempt can start.
    bool PlayOn() {
        return Until(
            [&] {
                if (Playable()) return true;
                for (const char* path :
                     {"UIPopupSummary/Panel/ButtonNoThanks", "UIPopupWin/Panel/ButtonNextLevel",
                      "UIPopupDefeat/Panel/ButtonRestart"}) {
                    Engine::Node* button = Interface().Find(std::string("UICanvas/LayerPopup/") + path);
                    if (button && button->activeInHierarchy() && Engine::Time::frameCount() % 15 == 0) {
                        TapOn(*button);
                        break;
                    }
                }
                return false;
            },
            30);
    }
};

TEST_F(MixHeadroom, ALongSessionOfHitsWinsAndMusicNeverReachesFullScale) {
    HeadlessAudio& audio = platform->audio();
    ASSERT_FALSE(audio.music().empty());
    audio.StartRecording();
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each round ends at another moment of the music.
        Seconds(0.35 + 0.137 * (round % 11));
        if (round % 3 != 1)
            if (auto* star = Unspent<Gameplay::StageStar>()) star->OnBallTrigerred(Ball());
        // The loudest meetings: something breaks in the step the ball is hit, a star as the stage ends.
        if (round % 2 == 0)
            if (auto* breakable = Unspent<Gameplay::BreakableObstacle>()) breakable->OnBallTrigerred(Ball());
        EndLiveStage(round % 3 == 2);
        ASSERT_TRUE(PlayOn());
    }

    const std::vector<std::string> played = audio.playedNames();
    const auto count = [&](const char* name) { return std::count(played.begin(), played.end(), name); };
    EXPECT_GE(count("Death"), kRounds / 2);
    EXPECT_GE(count("Win"), kRounds / 4);
    EXPECT_GE(count("Break"), kRounds / 5);
    EXPECT_GE(count("NewSkin"), 1);
    EXPECT_GE(count("Click"), kRounds);
    EXPECT_FALSE(audio.music().empty());

    const HeadlessAudio::MixFigures& mix = audio.recordedMix();
    EXPECT_GE(mix.samples, 10u * 60 * Engine::AudioClip::kSampleRate) << "ten minutes of play";
    std::string atPeak;
    for (const std::string& sound : mix.atPeak) atPeak += " " + sound;
    EXPECT_EQ(mix.clipped, 0u) << "peak " << mix.peak << " at " << mix.peakSeconds << " s:" << atPeak;
    EXPECT_LT(mix.peak, 0.97f) << "at " << mix.peakSeconds << " s:" << atPeak;
}

// The worst a round can bring together — any two different effects at once over any chapter's music —
// stays below full scale: the guarantee the session above samples.
TEST(MixHeadroomBudget, AnyTwoEffectsOverEveryChaptersMusicPeakBelowFullScale) {
    Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
    const auto peakOf = [](const std::string& path) {
        float peak = 0;
        for (const float sample : Engine::Resources::Load<Engine::AudioClip>(path)->samples())
            peak = std::max(peak, std::abs(sample));
        return peak;
    };
    using namespace Gravlo::Content::GameplaySounds;
    std::vector<std::string> themes{MUSIC};
    for (const Gameplay::Chapter& chapter : Gameplay::ChapterBook::Registered()->chapters())
        themes.push_back(chapter.musicPath);
    const char* const effects[] = {CLICK, STAR, BREAK, DEATH, WIN, DEFEAT, NEW_SKIN};
    for (const std::string& theme : themes) {
        SCOPED_TRACE(theme);
        const float music = peakOf(theme);
        EXPECT_LE(music, Engine::FeedbackSounds::kMusicPeak + 1e-6f);
        for (std::size_t a = 0; a < std::size(effects); ++a)
            for (std::size_t b = a + 1; b < std::size(effects); ++b)
                EXPECT_LT(music + peakOf(effects[a]) + peakOf(effects[b]), 0.97f)
                    << effects[a] << " with " << effects[b];
    }
}

}  // namespace
