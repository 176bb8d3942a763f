/*
 * Divides the ball's fall so far by the whole fall to its first touch with the end trigger, taken
 * from the highest top among the trigger's shapes.
 */
#include "game/gameplay/StageDepth.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"
#include "engine/Node.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/StageObject.h"

namespace Gravlo::Gameplay {

namespace {

float TopOf(const Engine::Collider::Shape& shape) {
    if (shape.kind == Engine::Collider::Shape::Kind::Sphere) return shape.centre.y + shape.radius;
    const float* half = &shape.halfExtents.x;
    float reach = 0;
    // Each axis adds its vertical part times its half extent: a box with half extents 1 and 2
    // reaches 2 upright and 1 on its side.
    for (int axis = 0; axis < 3; ++axis) reach += std::abs(shape.axes[axis].y) * half[axis];
    return shape.centre.y + reach;
}

}  // namespace

float StageDepth(const StageObject& stage, float startY) {
    if (!stage.endOfStage || !stage.ball || !stage.ball->ballObject) return 0;
    const auto shapes = stage.endOfStage->Shapes();
    if (shapes.empty()) return 0;
    float endTop = TopOf(shapes.front());
    for (const auto& shape : shapes) endTop = std::max(endTop, TopOf(shape));
    const float radius = stage.ballCollider ? stage.ballCollider->WorldShape().radius : 0.0f;
    // The ball's centre when its rim meets the end's top.
    const float span = startY - (endTop + radius);
    if (!(span > 0)) return 1;  // the end begins at the start: any attempt is through
    const float fallen = startY - stage.ball->ballObject->transform().position().y;
    // From 10 to an end top of 1 with radius 0.5 the span is 8.5; at 5.75 the ball reads 0.5.
    return std::clamp(fallen / span, 0.0f, 1.0f);
}

}  // namespace Gravlo::Gameplay
