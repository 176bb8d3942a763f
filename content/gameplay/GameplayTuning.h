#pragma once

#include "engine/Math.h"

namespace Gravlo::Content {

// The figures the stages are laid out against (docs/gameplay.md): the ball starts at the origin
// and sinks along -y at speed × smoothing world units per second of held touch.
namespace GameplayTuning {
constexpr float kBallSpeed = 2.5f;
constexpr float kBallSmoothing = 1.0f;
constexpr float kBallRadius = 0.4f;
constexpr float kPhysicsStep = 0.02f;
constexpr Engine::Vec3 kBallStart{0, 0, 0};
constexpr Engine::Vec3 kCameraStart{0, 0, -10};
constexpr float kCameraSmoothing = 5.0f;
}  // namespace GameplayTuning

}  // namespace Gravlo::Content
