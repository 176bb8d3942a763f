/*
 * Chooses a date's stage, publishes it as resources, and carries the result as one line of text.
 * MakeDailyStage seeds a generator with the date, measures layout after layout and keeps the first
 * that passes DailyCheck, or else the fallback; OfferDailyStage registers the outcome.
 * DailyAnswerLine writes the draw number, signature and figures, and ReadDailyAnswer rebuilds the
 * layout from the draw number without measuring it. Both sides therefore depend on the generator
 * giving the same sequence for the same date, which the signature verifies.
 */
#include "content/stages/DailyStages.h"

#include <charconv>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "content/gameplay/GameplayTuning.h"
#include "content/stages/DailyStageGenerator.h"
#include "content/stages/StageCatalogue.h"
#include "content/stages/StageFileReader.h"
#include "content/stages/StageTemplate.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "game/daily/DailyRandom.h"
#include "game/daily/DailyStageOffer.h"
#include "game/gameplay/StageInfoDefault.h"
#include "game/planning/StageMeasure.h"

namespace Gravlo::Content {

namespace {

namespace Tuning = GameplayTuning;
using Gameplay::StageInfo;

// The info and the template registration both take the path from here, so the info always points
// at the template registered for it.
std::string TemplatePathOf(const StageFile& stage) {
    return std::string(StageCatalogue::kTemplateFolder) + "/" + stage.id;
}

// Daily stages sit outside the catalogue's order, at index 0.
std::shared_ptr<StageInfo> InfoOf(const StageFile& stage, const Planning::StageFigures& figures) {
    // From 6 up is hard, from 3 up to 6 normal, and below 3 easy: 5.9 is still normal.
    const auto difficulty = figures.difficulty >= 6   ? StageInfo::StageDifficulty::hard
                            : figures.difficulty >= 3 ? StageInfo::StageDifficulty::normal
                                                      : StageInfo::StageDifficulty::easy;
    return std::make_shared<Gameplay::StageInfoDefault>(StageInfo::Authored{
        stage.id, stage.name, stage.description, false, false, 0, difficulty, "", TemplatePathOf(stage)});
}

}  // namespace

Planning::StageFigures MeasureDailyLayout(const StageFile& stage) {
    CheckGeneratedStage(stage, stage.id);
    // Building the template needs an info before any figures exist, so this one has blank figures
    // and serves the measurement only. OfferDailyStage makes the one that players get.
    const auto info = InfoOf(stage, {});
    // Capturing by reference works because the template does not outlive this function.
    const Engine::Template built([&stage, &info] { return BuildStageTemplate(stage, info); });
    return Planning::MeasureStage(built, LaidOutBall());
}

// All bounds are inclusive, and one star out of reach is enough to fail the layout.
bool DailyCheck::Passes(const Planning::StageFigures& f) {
    return f.won && f.quickestSeconds >= kQuickestLow && f.quickestSeconds <= kQuickestHigh &&
           f.difficulty >= kEasiest && f.difficulty <= kHardest && f.tightestGate >= kTightestGate &&
           f.starsReachable == f.stars;
}

Planning::StagePlanner::Ball LaidOutBall() {
    // The ball's third value is scaled by the fixed time step, so changing the step changes the
    // figures, and with them possibly which draw passes.
    const float step = Engine::Time::fixedDeltaTime();
    return {Tuning::kBallStart,
            {0, -1, 0},
            Tuning::kBallSpeed * Tuning::kBallSmoothing * step,
            Tuning::kBallRadius};
}

DailyStage MakeDailyStage(const Daily::CivilDate& date) {
    // One generator serves all draws, each continuing where the last stopped. Creating it inside
    // the loop would repeat the first layout every time.
    Daily::DailyRandom random(date.ToString());
    for (int draw = 0; draw < Daily::DailyStageOffer::kMostDraws; ++draw) {
        StageFile file = GenerateDailyStage(date, random);
        const Planning::StageFigures figures = MeasureDailyLayout(file);
        if (DailyCheck::Passes(figures)) return {file, StageSignature(file), figures, draw};
    }
    Engine::Log::Info("Daily stage " + date.ToString() +
                      ": no draw passed the check; the fallback stage is offered");
    StageFile file = FallbackDailyStage(date);
    const Planning::StageFigures figures = MeasureDailyLayout(file);
    // Real draws count from 0 to kMostDraws - 1, so kMostDraws itself marks the fallback.
    return {file, StageSignature(file), figures, Daily::DailyStageOffer::kMostDraws};
}

void RegisterDailyStage(const Daily::CivilDate& date) {
    OfferDailyStage(date, MakeDailyStage(date));
}

void OfferDailyStage(const Daily::CivilDate& date, const DailyStage& made) {
    auto offer = std::make_shared<Daily::DailyStageOffer>();
    offer->date = date;
    offer->signature = made.signature;
    offer->figures = made.figures;
    offer->draw = made.draw;
    offer->info = InfoOf(made.file, made.figures);
    // The template's builder keeps its own copies, as it can run after the caller's stage is gone.
    const StageFile file = made.file;
    const std::shared_ptr<StageInfo> info = offer->info;
    // As for the catalogue: the template holds the info, the info only the template's path.
    Engine::Resources::RegisterTemplate(TemplatePathOf(file),
                                        [file, info] { return BuildStageTemplate(file, info); });
    // Registered after the template, so whoever finds the offer can already load its stage. Every
    // load returns this same object.
    Engine::Resources::Register(Daily::DailyStageOffer::kPath, [offer] { return offer; });
}

namespace {

constexpr const char* kAnswerWord = "daily-stage";

// Shortest text that reads back to the same double.
std::string Exact(double value) {
    // The longest such text has 24 characters. to_chars writes no terminator, so the length comes
    // from the returned pointer.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

template <class Number>
Number ReadNumber(const std::string& word, const char* what) {
    Number value{};
    const auto read = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be used up: "12x" is refused, and so is "3.5" when an int is read. A
    // value out of range sets ec.
    if (read.ec != std::errc() || read.ptr != word.data() + word.size())
        throw std::runtime_error(std::string("daily answer: ") + what + " is not a number: " + word);
    return value;
}

}  // namespace

std::string DailyAnswerLine(const Daily::CivilDate& date, const DailyStage& made) {
    const Planning::StageFigures& f = made.figures;
    std::string line = std::string(kAnswerWord) + " " + date.ToString() + " " + std::to_string(made.draw) +
                       " " + made.signature + " " + (f.won ? "1" : "0");
    // The order is the format: ReadDailyAnswer picks the words by position, so a change here needs
    // the same change there and in kWords.
    for (const double value : {f.deepest, f.quickestSeconds, f.holdShare, f.narrowestWindow, f.tightestGate})
        line += " " + Exact(value);
    for (const int value : {f.stops, f.stars, f.starsReachable, f.starsNeedingWait})
        line += " " + std::to_string(value);
    return line + " " + Exact(f.difficulty);
}

DailyAnswer ReadDailyAnswer(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    // Five words up to the won flag, five measured doubles, four counts and the difficulty.
    constexpr std::size_t kWords = 15;
    if (words.size() != kWords || words[0] != kAnswerWord)
        throw std::runtime_error("daily answer: not a line of " + std::to_string(kWords) + " words \"" +
                                 kAnswerWord + " DATE DRAW SIGNATURE FIGURES...\": " + line);
    const auto date = Daily::CivilDate::Parse(words[1]);
    if (!date) throw std::runtime_error("daily answer: not a date: " + words[1]);
    const int draw = ReadNumber<int>(words[2], "the draw");
    // The top value is allowed, since it stands for the fallback.
    if (draw < 0 || draw > Daily::DailyStageOffer::kMostDraws)
        throw std::runtime_error("daily answer: no such draw: " + words[2]);

    DailyAnswer answer{*date, {}};
    DailyStage& stage = answer.stage;
    if (draw == Daily::DailyStageOffer::kMostDraws) {
        stage.file = FallbackDailyStage(*date);
    } else {
        Daily::DailyRandom random(date->ToString());
        // Earlier layouts are generated only to advance the generator: draw 2 takes three calls
        // and keeps the third.
        for (int drawn = 0; drawn <= draw; ++drawn) stage.file = GenerateDailyStage(*date, random);
    }
    stage.signature = StageSignature(stage.file);
    // A mismatch means that the line was written for another layout, whose figures would not fit
    // this one.
    if (stage.signature != words[3])
        throw std::runtime_error("daily answer: draw " + words[2] + " of " + words[1] + " is the layout " +
                                 stage.signature + ", not " + words[3]);
    stage.draw = draw;
    Planning::StageFigures& f = stage.figures;
    // From here on the figures are taken as written; only their number format is checked.
    f.won = ReadNumber<int>(words[4], "won") != 0;
    f.deepest = ReadNumber<double>(words[5], "deepest");
    f.quickestSeconds = ReadNumber<double>(words[6], "quickestSeconds");
    f.holdShare = ReadNumber<double>(words[7], "holdShare");
    f.narrowestWindow = ReadNumber<double>(words[8], "narrowestWindow");
    f.tightestGate = ReadNumber<double>(words[9], "tightestGate");
    f.stops = ReadNumber<int>(words[10], "stops");
    f.stars = ReadNumber<int>(words[11], "stars");
    f.starsReachable = ReadNumber<int>(words[12], "starsReachable");
    f.starsNeedingWait = ReadNumber<int>(words[13], "starsNeedingWait");
    f.difficulty = ReadNumber<double>(words[14], "difficulty");
    return answer;
}

}  // namespace Gravlo::Content
