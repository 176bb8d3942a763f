#pragma once

namespace Gravlo::Gameplay {

class StageObject;

// How far down its stage the ball is: 0 at the start height `startY`, 1 where the ball first touches
// the end trigger, in proportion between; clamped to 0..1. A stage without an end reads 0.
float StageDepth(const StageObject& stage, float startY);

}  // namespace Gravlo::Gameplay
