#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/ResetHook.h"
#include "engine/Resources.h"
#include "game/daily/CivilDate.h"
#include "game/gameplay/StageInfo.h"
#include "game/planning/StageFigures.h"

namespace Gravlo::Daily {

// The daily stage this run offers: made for its date and checked by the planner, before the main scene
// loads or away from it and offered between frames once ready (content registers it; docs/stages.md,
// "The daily stage").
struct DailyStageOffer final : Engine::Asset {
    static constexpr const char* kPath = "Daily/Offer";
    // Draws tried before the fallback stage is offered instead.
    static constexpr int kMostDraws = 8;

    CivilDate date;
    std::string signature;  // 16 hex digits of the layout: the same layout, the same signature
    Planning::StageFigures figures;
    int draw = 0;  // the draw that passed, from 0; kMostDraws for the fallback
    std::shared_ptr<Gameplay::StageInfo> info;

    bool isFallback() const { return draw >= kMostDraws; }

    // The offer of this run; null when none was made (a test's scene, a run without the check).
    static std::shared_ptr<const DailyStageOffer> Current() {
        if (!Engine::Resources::Exists(kPath)) return nullptr;
        return Engine::Resources::Load<DailyStageOffer>(kPath);
    }

    // Whether the run's stage is still being checked: it is offered once made, never half made.
    static bool Preparing() { return preparing_ && !Engine::Resources::Exists(kPath); }
    static void SetPreparing(bool preparing) { preparing_ = preparing; }

private:
    static inline bool preparing_ = false;
    static inline const Engine::ResetHook resetHook_{[] { preparing_ = false; }};
};

}  // namespace Gravlo::Daily
