#include "content/stages/DailyStages.h"

#include <memory>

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

std::string TemplatePathOf(const StageFile& stage) {
    return std::string(StageCatalogue::kTemplateFolder) + "/" + stage.id;
}

// Daily stages sit outside the catalogue's order, at index 0.
std::shared_ptr<StageInfo> InfoOf(const StageFile& stage, const Planning::StageFigures& figures) {
    const auto difficulty = figures.difficulty >= 6   ? StageInfo::StageDifficulty::hard
                            : figures.difficulty >= 3 ? StageInfo::StageDifficulty::normal
                                                      : StageInfo::StageDifficulty::easy;
    return std::make_shared<Gameplay::StageInfoDefault>(StageInfo::Authored{
        stage.id, stage.name, stage.description, false, false, 0, difficulty, "", TemplatePathOf(stage)});
}

}  // namespace

Planning::StageFigures MeasureDailyLayout(const StageFile& stage) {
    CheckGeneratedStage(stage, stage.id);
    const auto info = InfoOf(stage, {});
    const Engine::Template built([&stage, &info] { return BuildStageTemplate(stage, info); });
    return Planning::MeasureStage(built, LaidOutBall());
}

bool DailyCheck::Passes(const Planning::StageFigures& f) {
    return f.won && f.quickestSeconds >= kQuickestLow && f.quickestSeconds <= kQuickestHigh &&
           f.difficulty >= kEasiest && f.difficulty <= kHardest && f.tightestGate >= kTightestGate &&
           f.starsReachable == f.stars;
}

Planning::StagePlanner::Ball LaidOutBall() {
    const float step = Engine::Time::fixedDeltaTime();
    return {Tuning::kBallStart,
            {0, -1, 0},
            Tuning::kBallSpeed * Tuning::kBallSmoothing * step,
            Tuning::kBallRadius};
}

DailyStage MakeDailyStage(const Daily::CivilDate& date) {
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
    return {file, StageSignature(file), figures, Daily::DailyStageOffer::kMostDraws};
}

void RegisterDailyStage(const Daily::CivilDate& date) {
    const DailyStage made = MakeDailyStage(date);
    auto offer = std::make_shared<Daily::DailyStageOffer>();
    offer->date = date;
    offer->signature = made.signature;
    offer->figures = made.figures;
    offer->draw = made.draw;
    offer->info = InfoOf(made.file, made.figures);
    const StageFile file = made.file;
    const std::shared_ptr<StageInfo> info = offer->info;
    // As for the catalogue: the template holds the info, the info only the template's path.
    Engine::Resources::RegisterTemplate(TemplatePathOf(file),
                                        [file, info] { return BuildStageTemplate(file, info); });
    Engine::Resources::Register(Daily::DailyStageOffer::kPath, [offer] { return offer; });
}

}  // namespace Gravlo::Content
