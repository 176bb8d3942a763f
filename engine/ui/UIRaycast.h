#pragma once

#include "engine/Math.h"

namespace Engine::UI {

class Graphic;

// Pointer hits against the UI of the active scene.
namespace UIRaycast {

// The top-most graphic under the point that is a raycast target on a canvas with an enabled
// raycaster and not clipped away by a mask; nullptr when there is none.
const Graphic* TopGraphicAt(Vec2 point);

}  // namespace UIRaycast

}  // namespace Engine::UI
