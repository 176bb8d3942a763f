#pragma once

#include <memory>

#include "content/stages/StageFile.h"
#include "engine/Node.h"
#include "game/gameplay/StageInfo.h"

namespace Gravlo::Content {

// The node tree of one stage, rooted at its StageObject. Every piece node is named after its kind
// and scaled to its size, so a renderer can draw it: "Obstacle", "Breakable", "Star", "EndOfStage",
// "MovingObstacle" (whose "Pivot" moves between "PointStart" and "PointOver") and "Rotor".
std::unique_ptr<Engine::Node> BuildStageTemplate(const StageFile& stage,
                                                 std::shared_ptr<Gameplay::StageInfo> info);

}  // namespace Gravlo::Content
