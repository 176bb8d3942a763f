/*
 * Plays stage wins and the skin summary popup in a headless main scene and checks what the player
 * would see, hear and have reported. The win tests preset the collecting progress, raise the
 * end-of-stage trigger and then sample the skin results widget frame by frame, so that bar, label,
 * pulse, popup and input blockers can be checked against time. The popup tests leave the win out
 * and show the summary directly for a chosen skin. Two orders matter throughout: progress is set
 * before the win, and the no-thanks button is pressed after it has appeared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Game.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/skins/PlayerSkinCollectingInteractor.h"
#include "game/skins/PlayerSkinCollectingRepository.h"
#include "game/skins/SkinsInteractor.h"
#include "game/ui/UIPopupADLoading.h"
#include "game/ui/UIPopupSummary.h"
#include "game/ui/UIPopupWin.h"
#include "game/ui/UIWidgetSkinResults.h"
#include "support/content/HeadlessMainScene.h"

using namespace Gravlo;
using Orvex::Architecture::Game;

namespace {

class SkinSummary : public Testing::HeadlessMainScene {
protected:
    static Skins::PlayerSkinCollectingInteractor& Collecting() {
        return *Game::GetInteractor<Skins::PlayerSkinCollectingInteractor>();
    }
    static Skins::SkinsInteractor& Skins() { return *Game::GetInteractor<Skins::SkinsInteractor>(); }

    // The bar as if the stage had been started with `progress`.
    static void StartStageWithProgress(float progress) {
        // The stored progress and the interactor's old value are set to the same number, so
        // whatever the win adds is the whole distance the bar has to travel.
        Game::GetRepository<Skins::PlayerSkinCollectingRepository>()->repoEntity().progressNormalized =
            progress;
        Collecting().progressNormalizedOld = progress;
    }
    // A locked skin that is not the collecting target.
    static Skins::Skin& OtherLockedSkin() {
        // The collecting target is told apart by address, so the result is the catalogue's own
        // object and changes to its state are seen by the interactors.
        for (Skins::Skin* skin : Skins().GetSkinsList())
            if (!skin->state().isUnlocked && skin != &Collecting().collectingSkin()) return *skin;
        throw std::logic_error("the catalogue has no second locked skin");
    }

    // Wins the stage as the end trigger would and waits for the win popup.
    static UI::UIPopupWin& Win() {
        auto* stage = Game::GetInteractor<Gameplay::StageInteractor>()->currentStage.get();
        // Calls the trigger's handler directly with the scene's ball, so no physics has to carry
        // the ball to the line.
        stage->endOfStage->OnBallTrigerred(*Engine::Scene::Active().FindFirst<Gameplay::BallObject>());
        UI::UIPopupWin* popup = nullptr;
        Until(
            [&] {
                // Looked up again on each check, because the popup may not be in the scene yet
                // when the wait begins.
                return (popup = Engine::Scene::Active().FindFirst<UI::UIPopupWin>()) && popup->isActive();
            },
            1);
        // Helpers that return a value throw, since gtest's ASSERT macros work only in functions
        // returning void; gtest reports the exception as a failure of the test.
        if (!popup) throw std::logic_error("no win popup");
        return *popup;
    }
    static UI::UIPopupSummary* ShownSummary() {
        auto* popup = Engine::Scene::Active().FindFirst<UI::UIPopupSummary>();
        // A popup that exists but is inactive counts as not shown, so a hidden one kept for reuse
        // gives null here.
        return popup && popup->isActive() ? popup : nullptr;
    }

    // What the skin results show, frame by frame.
    struct Sample {
        double time;
        float bar;
        std::string label;
        // The x scale alone stands for the pulse; y and z are not recorded.
        float scale;
        bool summaryShown;
        int blockers;
    };
    // Runs frames for up to `seconds` of unscaled time and takes one sample after each. The sample
    // that satisfies `stop` is kept as the last one, so callers can read the state at that very
    // moment from `back()`. A positive `seconds` gives at least one sample, which `front()` and
    // `back()` rely on.
    template <class Stop>
    static std::vector<Sample> Record(const UI::UIWidgetSkinResults& widget, double seconds, Stop stop) {
        std::vector<Sample> samples;
        const double until = Engine::Time::unscaledTime() + seconds;
        while (Engine::Time::unscaledTime() < until) {
            Frame();
            samples.push_back({Engine::Time::unscaledTime(), widget.progressBar->value(),
                               widget.textProgressValue->text, widget.transform().localScale().x,
                               ShownSummary() != nullptr, BlockersHeld()});
            if (stop(samples.back())) break;
        }
        return samples;
    }
    static std::vector<Sample> Record(const UI::UIWidgetSkinResults& widget, double seconds) {
        return Record(widget, seconds, [](const Sample&) { return false; });
    }
    // When the bar first showed `value`; -1 if never.
    static double TimeOfValue(const std::vector<Sample>& samples, float value) {
        // Exact comparison is meant: the bar has to land on the value itself, and a near miss
        // counts as never reached.
        for (const Sample& sample : samples)
            if (sample.bar == value) return sample.time;
        return -1;
    }
    static bool NeverGoesDown(const std::vector<Sample>& samples) {
        // Equal neighbours pass, so a bar that rests at a value still counts as not going down.
        return std::is_sorted(samples.begin(), samples.end(),
                              [](const Sample& a, const Sample& b) { return a.bar < b.bar; });
    }
};

TEST_F(SkinSummary, AWinThatDoesNotFillTheBarAnimatesOnceWithNoPulseAndNoPopup) {
    StartStageWithProgress(0.3f);
    UI::UIPopupWin& popup = Win();
    const double shown = Engine::Time::unscaledTime();
    const UI::UIWidgetSkinResults& widget = *popup.widgetSkinResults;
    const float reached = Collecting().progressNormalized();
    // These two bounds are asserted because the rest of the test depends on them: the win must add
    // something, yet stay short of a full bar.
    ASSERT_GT(reached, 0.3f);
    ASSERT_LT(reached, 1.0f);
    EXPECT_GT(BlockersHeld(), 0) << "the win popup's button waits for the bar";

    // Two seconds cover the animation of about one second and leave another in which a late pulse
    // or popup would show up.
    const std::vector<Sample> samples = Record(widget, 2);
    EXPECT_GE(samples.front().bar, 0.3f);
    // The first sample may already include one frame of movement, hence a narrow range above 0.3
    // instead of equality.
    EXPECT_LT(samples.front().bar, 0.31f);
    EXPECT_TRUE(NeverGoesDown(samples));
    // If the bar never reached the value, the -1 from TimeOfValue would make this difference
    // negative and fail the check.
    EXPECT_NEAR(TimeOfValue(samples, reached) - shown, 1.0, 2 * kFrame)
        << "one animation lasts about a second";
    EXPECT_FLOAT_EQ(samples.back().bar, reached);
    EXPECT_EQ(samples.back().label, UI::UIWidgetSkinResults::ProgressText(reached));
    for (const Sample& sample : samples) {
        EXPECT_EQ(sample.scale, 1.0f) << "no pulse";
        EXPECT_FALSE(sample.summaryShown);
    }
    EXPECT_EQ(samples.back().blockers, 0);
}

TEST_F(SkinSummary, AWinThatFillsTheBarPulsesOpensTheSummaryAndThenFillsTowardTheNextTarget) {
    StartStageWithProgress(0.95f);
    // Taken before the win, because filling the bar makes this skin the collected one and the
    // progress then counts toward another target.
    Skins::Skin& target = Collecting().collectingSkin();
    UI::UIPopupWin& popup = Win();
    const UI::UIWidgetSkinResults& widget = *popup.widgetSkinResults;
    ASSERT_EQ(Collecting().collectedSkin(), &target);
    // What is left over for the next target. The interactor holds it already, while the widget
    // first has to show the old bar filling to 1.
    const float carried = Collecting().progressNormalized();

    const auto toSummary = Record(widget, 3, [](const Sample& sample) { return sample.summaryShown; });
    ASSERT_TRUE(toSummary.back().summaryShown);
    EXPECT_TRUE(NeverGoesDown(toSummary));
    const double full = TimeOfValue(toSummary, 1.0f);
    ASSERT_GT(full, 0);
    // The parts add up to 0.5 s between the first full bar and the summary, with three frames of
    // tolerance.
    EXPECT_NEAR(toSummary.back().time - full, 0.1 + 0.1 + 0.3, 3 * kFrame) << "pulse, then a rest";
    float largest = 1;
    for (const Sample& sample : toSummary) {
        largest = std::max(largest, sample.scale);
        // The sample that shows the summary is left out, because the blockers are expected to be
        // released by then; it is checked separately below.
        if (!sample.summaryShown) {
            EXPECT_GT(sample.blockers, 0);
        }
    }
    EXPECT_FLOAT_EQ(largest, UI::UIWidgetSkinResults::SCALE_MAX);
    EXPECT_EQ(toSummary.back().scale, 1.0f);
    EXPECT_EQ(toSummary.back().label, "100%");
    EXPECT_EQ(toSummary.back().blockers, 0) << "the player can use the summary";

    UI::UIPopupSummary& summary = *ShownSummary();
    EXPECT_EQ(summary.collectedSkin(), &target);
    // Recorded just past the moment the no-thanks button appears, so the next lines can press it,
    // and the bar must stay full all that time.
    const auto whileOpen = Record(widget, summary.timeForNoThanks + 0.1);
    for (const Sample& sample : whileOpen) EXPECT_EQ(sample.bar, 1.0f);
    ASSERT_TRUE(summary.buttonNoThanks->node().activeSelf());
    summary.buttonNoThanks->onClick.Raise();

    const auto afterwards = Record(widget, 3);
    // The recording starts while the bar is still full, so it falls once before it rises. Finding
    // the lowest sample splits the two phases, and only the part from there on must never go down.
    const auto lowest = std::min_element(afterwards.begin(), afterwards.end(),
                                         [](const Sample& a, const Sample& b) { return a.bar < b.bar; });
    EXPECT_LT(lowest->bar, 0.02f) << "starts again from empty";
    EXPECT_LT(lowest->time - afterwards.front().time, 0.2 + 0.5 + 3 * kFrame) << "once the summary has gone";
    EXPECT_TRUE(NeverGoesDown({lowest, afterwards.end()}));
    EXPECT_FLOAT_EQ(afterwards.back().bar, carried);
    EXPECT_EQ(afterwards.back().label, UI::UIWidgetSkinResults::ProgressText(carried));
    EXPECT_FALSE(afterwards.back().summaryShown);
    EXPECT_EQ(afterwards.back().blockers, 0);
    EXPECT_EQ(afterwards.back().scale, 1.0f);
}

TEST_F(SkinSummary, WithNoLockedSkinLeftTheWidgetHidesItselfAndNoSummaryOpens) {
    // Unlocked before the win, so that the widget finds nothing left to collect when the popup
    // opens.
    for (Skins::Skin* skin : Skins().GetSkinsList()) skin->state().isUnlocked = true;
    StartStageWithProgress(0.95f);
    UI::UIPopupWin& popup = Win();
    EXPECT_FALSE(popup.widgetSkinResults->node().activeSelf());
    EXPECT_TRUE(popup.widgetSkinResults->collectionFinished->activeInHierarchy()) << "ALL SKINS COLLECTED";
    EXPECT_EQ(BlockersHeld(), 0);
    // Longer than the filling second plus the half second of pulse and rest, so a summary that was
    // going to open would have done so.
    Seconds(2);
    EXPECT_EQ(ShownSummary(), nullptr);
    EXPECT_TRUE(popup.isActive());
}

// The last locked skin, taken in the summary: the bar does not fill again toward a skin already owned,
// the finished collection shows in its place, and later wins show the same.
TEST_F(SkinSummary, TakingTheLastLockedSkinShowsTheFinishedCollectionInsteadOfTheBar) {
    Skins::Skin& last = Collecting().collectingSkin();
    // Leaves the collecting target as the single locked skin, so taking it finishes the
    // collection.
    for (Skins::Skin* skin : Skins().GetSkinsList())
        if (skin != &last) skin->state().isUnlocked = true;
    StartStageWithProgress(0.95f);
    UI::UIPopupWin& popup = Win();
    UI::UIWidgetSkinResults& widget = *popup.widgetSkinResults;
    EXPECT_FALSE(widget.collectionFinished->activeInHierarchy()) << "a skin is still to be collected";
    ASSERT_TRUE(Until([&] { return ShownSummary() != nullptr; }, 3));
    UI::UIPopupSummary& summary = *ShownSummary();
    ASSERT_TRUE(
        Until([&] { return summary.buttonNoThanks->node().activeSelf(); }, summary.timeForNoThanks + 1));
    // Must come before the button press: declining draws the next target, and by then no locked
    // skin may remain.
    Skins().UnlockSkin(last);  // as a watched video does
    summary.buttonNoThanks->onClick.Raise();

    const auto afterwards = Record(widget, 3);
    for (const Sample& sample : afterwards)
        EXPECT_EQ(sample.bar, 1.0f) << "never refilled at " << sample.time;
    EXPECT_FALSE(widget.node().activeSelf());
    EXPECT_TRUE(widget.collectionFinished->activeInHierarchy());
    EXPECT_EQ(BlockersHeld(), 0);

    popup.buttonNextLevel->onClick.Raise();
    // Gives the next stage time to replace the won one, since Win() acts on whatever stage is
    // current.
    Seconds(1);
    UI::UIPopupWin& next = Win();
    EXPECT_EQ(Collecting().collectedSkin(), nullptr) << "an owned skin is not collected again";
    EXPECT_FALSE(next.widgetSkinResults->node().activeSelf());
    EXPECT_TRUE(next.widgetSkinResults->collectionFinished->activeInHierarchy());
    Seconds(2);
    EXPECT_EQ(ShownSummary(), nullptr);
}

TEST(SkinResultsLabel, ShowsWholePercentsWithHalvesRoundedToEven) {
    // The first three are true ties, as eighths are exact in binary: 12.5 goes to 12, 37.5 to 38
    // and 62.5 to 62. With 0.999 the label reads 100% although the bar is not quite full.
    const std::pair<float, const char*> cases[] = {{0.125f, "12%"},  {0.375f, "38%"}, {0.625f, "62%"},
                                                   {0.0f, "0%"},     {0.004f, "0%"},  {0.14f, "14%"},
                                                   {0.999f, "100%"}, {1.0f, "100%"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(UI::UIWidgetSkinResults::ProgressText(value), text) << value;
}

// The summary popup shown on its own, as the skin results show it.
class SummaryPopup : public SkinSummary {
protected:
    // Shows the popup element first and then hands it the skin. Calling it again while the popup
    // is open replaces the skin on show.
    static UI::UIPopupSummary& Present(Skins::Skin& skin) {
        UI::UIPopupSummary* popup = UI().ShowElement<UI::UIPopupSummary>();
        if (!popup) throw std::logic_error("no summary popup");
        popup->Show(skin);
        return *popup;
    }
    static bool NoThanksShown(const UI::UIPopupSummary& popup) {
        return popup.buttonNoThanks->node().activeSelf();
    }
    // Waits for the button, presses it and waits until the popup is gone. A failed ASSERT leaves
    // only this helper, not the calling test.
    static void Decline(UI::UIPopupSummary& popup) {
        ASSERT_TRUE(Until([&] { return NoThanksShown(popup); }, popup.timeForNoThanks + 0.1));
        popup.buttonNoThanks->onClick.Raise();
        ASSERT_TRUE(Until([&] { return !popup.isActive(); }, 1));
    }
};

TEST_F(SummaryPopup, PresentsTheSkinsRarityAndModelReplacingThePreviousOne) {
    Skins::Skin* legendary = nullptr;
    for (Skins::Skin* skin : Skins().GetSkinsList())
        if (skin->info().rarity() == Skins::SkinRarity::Legendary) legendary = skin;
    ASSERT_NE(legendary, nullptr);
    // Shown first only to be replaced; without it the single-model check below would prove nothing
    // about clearing the old model.
    UI::UIPopupSummary& popup = Present(OtherLockedSkin());
    Frame();
    Present(*legendary);
    Frame();
    EXPECT_EQ(popup.textRarityImage->sprite->name, "RarityLegendary");
    EXPECT_EQ(popup.textRarityName->text, "LEGENDARY");
    EXPECT_EQ(popup.widgetSkinsSummary->uiSkinContainer->childCount(), 1u) << "one model at a time";
    const auto played = platform->audio().playedNames();
    // One sound for each of the two showings.
    EXPECT_EQ(std::count(played.begin(), played.end(), "NewSkin"), 2);
    EXPECT_TRUE(popup.buttonGetForAd->node().activeSelf());
    EXPECT_FALSE(popup.buttonEquip->node().activeSelf());
}

TEST_F(SummaryPopup, NoThanksAppearsAfterItsTimeOfRealTimeWhateverTheTimeScale) {
    // At scale 0 scaled time stands still, so the button can appear only if its wait runs on
    // unscaled time.
    for (const float scale : {1.0f, 0.25f, 0.0f}) {
        Engine::Time::SetTimeScale(scale);
        UI::UIPopupSummary& popup = Present(OtherLockedSkin());
        EXPECT_FALSE(NoThanksShown(popup)) << scale;
        // The button is checked 0.1 s before its time and again 0.05 s after it.
        Seconds(popup.timeForNoThanks - 0.1);
        EXPECT_FALSE(NoThanksShown(popup)) << scale;
        Seconds(0.15);
        EXPECT_TRUE(NoThanksShown(popup)) << scale;
        // Closes the popup so the next scale starts from a fresh showing, and proves that closing
        // works at this scale too.
        Decline(popup);
    }
}

TEST_F(SummaryPopup, TakesNoTapUntilItHasBeenFullyShownForHalfASecond) {
    RestartAdNetwork({0, 0, Sdk::RewardedVideoResult::Finished});
    const auto loadingShown = [] {
        const auto* loading = Engine::Scene::Active().FindFirst<UI::UIPopupADLoading>();
        return loading && loading->isActive();
    };
    UI::UIPopupSummary& popup = Present(OtherLockedSkin());
    const double shown = Engine::Time::unscaledTime();
    // In 0.25 s, then half a second fully shown.
    while (Engine::Time::unscaledTime() - shown < 0.7) {
        TapOn(popup.buttonGetForAd->node());
        Frame();
        Frame();
        ASSERT_FALSE(loadingShown()) << "a tap " << Engine::Time::unscaledTime() - shown
                                     << " s after the show";
    }
    EXPECT_EQ(Clicks(), 0);
    Seconds(0.1);
    TapOn(popup.buttonGetForAd->node());
    Frame();
    Frame();
    EXPECT_TRUE(loadingShown());
    // Exactly one click, so none of the earlier taps was stored and delivered late.
    EXPECT_EQ(Clicks(), 1);
}

struct Outcome {
    // Becomes part of the gtest test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Sdk::RewardedVideoResult video;  // of the ad asked for; none when `watch` is false
    bool watch;
    enum class Choice { Equip, NoThanks, None } choice;
    // Expected `ad_result` in the report. The last choice decides it: declining after a finished
    // video still gives "no_thanks".
    const char* adResult;
    bool equipped;
    bool unlocked;
    // Whether the collecting target has changed afterwards. The table expects this after
    // no-thanks, but not after equipping or a plain hide.
    bool targetDrawnAgain;
};

class SummaryOutcome : public SummaryPopup, public ::testing::WithParamInterface<Outcome> {};

TEST_P(SummaryOutcome, IsReportedOnceThePopupHasGone) {
    const Outcome& outcome = GetParam();
    RestartAdNetwork({0, 0, outcome.video});
    Skins::Skin& skin = OtherLockedSkin();
    // Copied as text, because the target itself may be a different skin by the time it is
    // compared.
    const std::string target = Collecting().collectingSkin().info().id();
    // A baseline, so lines already in the journal do not count against this showing.
    const std::size_t reportedBefore = JournalLinesWith("summary_results").size();
    UI::UIPopupSummary& popup = Present(skin);

    if (outcome.watch) {
        popup.buttonGetForAd->onClick.Raise();
        // The result leaves "empty" when the video reports, on failure as well as on success, so
        // one wait serves both.
        ASSERT_TRUE(Until([&] { return popup.analytics().results() != "empty"; }, 2));
        const bool success = outcome.video == Sdk::RewardedVideoResult::Finished;
        EXPECT_EQ(skin.state().isUnlocked, success) << "unlocked as soon as the video reports";
        EXPECT_EQ(popup.buttonEquip->node().activeSelf(), success);
        EXPECT_EQ(popup.buttonGetForAd->node().activeSelf(), !success)
            << "a failure lets the player try again";
    }
    switch (outcome.choice) {
        case Outcome::Choice::Equip:
            popup.buttonEquip->onClick.Raise();
            break;
        case Outcome::Choice::NoThanks:
            Decline(popup);
            break;
        case Outcome::Choice::None:
            // Closes the popup without pressing a button, so the result is reported as it stood,
            // here "empty".
            popup.Hide();
            break;
    }
    // The report is written when the popup goes, so the journal is read only after this wait.
    // Decline has already waited, in which case this passes at once.
    ASSERT_TRUE(Until([&] { return !popup.isActive(); }, 1));

    const auto reports = JournalLinesWith("summary_results");
    ASSERT_EQ(reports.size(), reportedBefore + 1);
    // Compares the whole line, so the order of the keys and the unquoted boolean are part of what
    // is checked.
    EXPECT_EQ(reports.back(),
              std::string(R"({"sdk":"metrics","event":"summary_results","params":{"ad_result":")") +
                  outcome.adResult + R"(","skin_equipped":)" + (outcome.equipped ? "true" : "false") +
                  R"(,"skin_id":")" + skin.info().id() + R"("}})");
    EXPECT_EQ(skin.state().isUnlocked, outcome.unlocked);
    EXPECT_EQ(Skins().IsSkinSelected(skin), outcome.equipped);
    EXPECT_EQ(Collecting().collectingSkin().info().id() != target, outcome.targetDrawnAgain);
}

using Choice = Outcome::Choice;
using Video = Sdk::RewardedVideoResult;
INSTANTIATE_TEST_SUITE_P(Choices, SummaryOutcome,
                         ::testing::Values(Outcome{"SuccessThenEquip", Video::Finished, true, Choice::Equip,
                                                   "ad_success", true, true, false},
                                           Outcome{"SuccessThenNoThanks", Video::Finished, true,
                                                   Choice::NoThanks, "no_thanks", false, true, true},
                                           Outcome{"FailureThenNoThanks", Video::Failed, true,
                                                   Choice::NoThanks, "no_thanks", false, false, true},
                                           Outcome{"ClosedWithoutAChoice", Video::Finished, false,
                                                   Choice::None, "empty", false, false, false}),
                         [](const ::testing::TestParamInfo<Outcome>& info) {
                             // Gives readable names, such as
                             // Choices/SummaryOutcome.IsReportedOnceThePopupHasGone/SuccessThenEquip.
                             return std::string(info.param.name);
                         });

TEST_F(SummaryPopup, AReusedPopupRunsEachButtonHandlerOnceAfterManyShowings) {
    UI::UIPopupSummary& first = Present(OtherLockedSkin());
    Decline(first);
    // With the first one this makes five showings before the measured sixth. If each showing added
    // its handlers again, one press would then give six clicks and draws.
    for (int showing = 0; showing < 4; ++showing) {
        UI::UIPopupSummary& again = Present(OtherLockedSkin());
        ASSERT_EQ(&again, &first) << "pre-cached and reused";
        Decline(again);
    }

    UI::UIPopupSummary& popup = Present(OtherLockedSkin());
    // Waits here instead of through Decline, so the counters can be set up between the button's
    // appearance and its press.
    ASSERT_TRUE(Until([&] { return NoThanksShown(popup); }, popup.timeForNoThanks + 0.1));
    int draws = 0;
    Collecting().OnNextCollectingSkinSelectedEvent.Subscribe([&](Skins::Skin&) { ++draws; });
    const std::size_t reportedBefore = JournalLinesWith("summary_results").size();
    // Drops the sounds of the earlier declines, so that Clicks() counts this press alone.
    platform->audio().Clear();
    popup.buttonNoThanks->onClick.Raise();
    EXPECT_EQ(Clicks(), 1);
    // Checked before another frame runs: the draw happens within the press itself, while the
    // report has to wait for the popup to go.
    EXPECT_EQ(draws, 1);
    ASSERT_TRUE(Until([&] { return !popup.isActive(); }, 1));
    EXPECT_EQ(JournalLinesWith("summary_results").size(), reportedBefore + 1);
}

}  // namespace
