/*
 * Tests how a calendar date becomes a daily stage. A random source seeded with the date's text
 * draws layouts, a layout is measured and checked, and the result is registered as the offer for
 * its date or written out as a line of text and read back. The generator tests need no registered
 * content, while those that measure or offer stages register it first through their fixture.
 * Signatures stand for layouts throughout: equal ones mean the same stage, different ones another.
 */
#include "content/stages/DailyStages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "content/Content.h"
#include "content/stages/DailyStageGenerator.h"
#include "content/stages/StageFileReader.h"
#include "game/daily/DailyRandom.h"
#include "game/daily/DailyStageOffer.h"

namespace {

using Gravlo::Daily::CivilDate;

// Calling value() makes a mistyped date in a test throw at once.
CivilDate Day(const char* text) {
    return CivilDate::Parse(text).value();
}

TEST(DailyStageGenerator, DrawsTheSameLayoutForADateAndAnotherForAnotherDate) {
    // Seeds a new random source on each call. Sharing one between calls would carry on its
    // sequence, and the same date would then no longer give the same layout.
    const auto draw = [](const char* date) {
        Gravlo::Daily::DailyRandom random(date);
        return Gravlo::Content::StageSignature(Gravlo::Content::GenerateDailyStage(Day(date), random));
    };
    EXPECT_EQ(draw("2027-05-17"), draw("2027-05-17"));
    EXPECT_NE(draw("2027-05-17"), draw("2027-05-18"));
    // The draws are whole-number arithmetic: the same numbers on every platform and build.
    Gravlo::Daily::DailyRandom random("2027-01-01");
    // Pins the first number drawn for this date. A change to the seeding or the arithmetic changes
    // the layouts drawn for dates, and shows up here first.
    EXPECT_EQ(random.Next(), 0x09e3425add299881ull);
}

TEST(DailyStageGenerator, EveryLayoutKeepsTheStageFileRulesWithThreeStarsAndOneEnd) {
    for (int day = 0; day < 200; ++day) {
        const CivilDate date = Day("2027-01-01").plusDays(day);
        // Made once per date and shared by the three draws, so the second and third go on in the
        // sequence and are not the first layout again. That makes 200 * 3 = 600 layouts in all.
        Gravlo::Daily::DailyRandom random(date.ToString());
        for (int draw = 0; draw < 3; ++draw) {
            const auto stage = Gravlo::Content::GenerateDailyStage(date, random);
            ASSERT_NO_THROW(Gravlo::Content::CheckGeneratedStage(stage, stage.id));
            int stars = 0;
            // Stars can sit inside the pieces of another piece, so the count goes down through the
            // nesting. A lambda cannot call itself by name, so it is handed itself as `self`, and
            // the written return type lets it recurse.
            const auto count = [&stars](const auto& self, const auto& pieces) -> void {
                for (const auto& piece : pieces) {
                    stars += piece.kind == "star" ? 1 : 0;
                    self(self, piece.pieces);
                }
            };
            count(count, stage.pieces);
            EXPECT_EQ(stars, 3) << stage.id;
        }
    }
}

class DailyStages : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so none of them relies on another having registered
    // the content.
    void SetUp() override { Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder()); }
};

TEST_F(DailyStages, AMonthOfDatesAllPassTheCheckAsDifferentStages) {
    std::set<std::string> signatures;
    for (int day = 0; day < 30; ++day) {
        const CivilDate date = Day("2027-06-01").plusDays(day);
        const Gravlo::Content::DailyStage stage = Gravlo::Content::MakeDailyStage(date);
        EXPECT_TRUE(Gravlo::Content::DailyCheck::Passes(stage.figures)) << date.ToString();
        // Draws count from 0, and a draw equal to kMostDraws stands for the fallback. Staying
        // below it shows that the date got a layout of its own.
        EXPECT_LT(stage.draw, Gravlo::Daily::DailyStageOffer::kMostDraws) << date.ToString();
        signatures.insert(stage.signature);
    }
    // The set keeps equal signatures once, so 30 entries mean that no two dates share a stage.
    EXPECT_EQ(signatures.size(), 30u);
}

TEST_F(DailyStages, TheSameDateMakesTheSameStageTwice) {
    // A leap day, so the date handling is exercised along with the repeat.
    const auto first = Gravlo::Content::MakeDailyStage(Day("2028-02-29"));
    const auto second = Gravlo::Content::MakeDailyStage(Day("2028-02-29"));
    EXPECT_EQ(first.signature, second.signature);
    EXPECT_EQ(first.draw, second.draw);
    // Compared exactly, without a tolerance: measuring the same layout twice must give the very
    // same number.
    EXPECT_EQ(first.figures.quickestSeconds, second.figures.quickestSeconds);
}

TEST_F(DailyStages, TheFallbackPassesTheCheck) {
    const auto fallback = Gravlo::Content::FallbackDailyStage(Day("2027-01-01"));
    EXPECT_TRUE(Gravlo::Content::DailyCheck::Passes(Gravlo::Content::MeasureDailyLayout(fallback)));
}

TEST_F(DailyStages, ARegisteredStageIsOfferedForItsDate) {
    Gravlo::Content::RegisterDailyStage(Day("2027-01-01"));
    const auto offer = Gravlo::Daily::DailyStageOffer::Current();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->date, Day("2027-01-01"));
    EXPECT_NE(offer->info->stageObject(), nullptr);
}

// A check made away from the scene hands its stage back as a line; read back, it is the same stage.
TEST_F(DailyStages, TheAnswerLineGivesBackTheSameStageExactly) {
    // The line holds the date, draw, signature and figures but not the layout itself, so reading
    // it has to draw the layout again.
    for (const char* text : {"2027-01-01", "2027-01-05", "2028-02-29"}) {
        SCOPED_TRACE(text);
        const Gravlo::Content::DailyStage made = Gravlo::Content::MakeDailyStage(Day(text));
        const auto answer =
            Gravlo::Content::ReadDailyAnswer(Gravlo::Content::DailyAnswerLine(Day(text), made));
        EXPECT_EQ(answer.date, Day(text));
        EXPECT_EQ(answer.stage.signature, made.signature);
        // Worked out afresh from the layout that was read back. The check above compares only the
        // signature carried in the answer.
        EXPECT_EQ(Gravlo::Content::StageSignature(answer.stage.file), made.signature);
        EXPECT_EQ(answer.stage.draw, made.draw);
        const auto& a = answer.stage.figures;
        const auto& b = made.figures;
        EXPECT_EQ(a.won, b.won);
        // The figures are compared exactly, so the line must write its numbers with enough digits
        // to read back as the same values.
        EXPECT_EQ(a.deepest, b.deepest);
        EXPECT_EQ(a.quickestSeconds, b.quickestSeconds);
        EXPECT_EQ(a.holdShare, b.holdShare);
        EXPECT_EQ(a.narrowestWindow, b.narrowestWindow);
        EXPECT_EQ(a.tightestGate, b.tightestGate);
        EXPECT_EQ(a.stops, b.stops);
        EXPECT_EQ(a.stars, b.stars);
        EXPECT_EQ(a.starsReachable, b.starsReachable);
        EXPECT_EQ(a.starsNeedingWait, b.starsNeedingWait);
        EXPECT_EQ(a.difficulty, b.difficulty);
    }
    // The fallback is drawn again too.
    Gravlo::Content::DailyStage fallback;
    fallback.file = Gravlo::Content::FallbackDailyStage(Day("2027-01-01"));
    fallback.signature = Gravlo::Content::StageSignature(fallback.file);
    // Marks the stage as the fallback, one past the last real draw. The figures keep their
    // defaults, as only the signature is compared afterwards.
    fallback.draw = Gravlo::Daily::DailyStageOffer::kMostDraws;
    const auto again =
        Gravlo::Content::ReadDailyAnswer(Gravlo::Content::DailyAnswerLine(Day("2027-01-01"), fallback));
    EXPECT_EQ(again.stage.signature, fallback.signature);
}

TEST(DailyAnswer, ALineThatIsNotOneSaysWhatIsWrong) {
    // The signature belongs to draw 0 of this date, so a change to the generator or to the
    // signature means putting a new one here and in the cases below.
    const std::string good =
        "daily-stage 2027-01-01 0 17c5cd63ba015824 1 49.45 23 0.01 1.26 1.26 1 3 3 0 5.1";
    // The unchanged line has to read first. Otherwise the cases could fail for a reason other than
    // the one word each was given.
    ASSERT_NO_THROW(Gravlo::Content::ReadDailyAnswer(good));
    struct Case {
        std::string line;
        const char* error;
    };
    // The third line has 15 words but the wrong first one, and gets the same error as a short
    // line. The draw changed to 1 is a possible draw, but its layout does not match the signature
    // of draw 0.
    const Case cases[] = {
        {"", "not a line of 15 words"},
        {"daily-stage 2027-01-01 0", "not a line of 15 words"},
        {"other 2027-01-01 0 17c5cd63ba015824 1 49.45 23 0.01 1.26 1.26 1 3 3 0 5.1",
         "not a line of 15 words"},
        {"daily-stage 2027-02-30 0 17c5cd63ba015824 1 49.45 23 0.01 1.26 1.26 1 3 3 0 5.1",
         "not a date: 2027-02-30"},
        {"daily-stage 2027-01-01 9 17c5cd63ba015824 1 49.45 23 0.01 1.26 1.26 1 3 3 0 5.1",
         "no such draw: 9"},
        {"daily-stage 2027-01-01 1 17c5cd63ba015824 1 49.45 23 0.01 1.26 1.26 1 3 3 0 5.1",
         "draw 1 of 2027-01-01 is the layout"},
        {"daily-stage 2027-01-01 0 17c5cd63ba015824 1 49.45 2x3 0.01 1.26 1.26 1 3 3 0 5.1",
         "quickestSeconds is not a number: 2x3"},
    };
    for (const Case& c : cases) {
        try {
            Gravlo::Content::ReadDailyAnswer(c.line);
            // Unlike a fatal failure this goes on, so one line wrongly accepted does not hide the
            // cases after it.
            ADD_FAILURE() << "read: " << c.line;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

}  // namespace
