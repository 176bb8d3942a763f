#pragma once

#include "engine/Component.h"

namespace Engine::UI {

// Lets the canvas on the same node receive pointer input; without it the canvas's graphics are never
// hit.
class GraphicRaycaster final : public Component {};

}  // namespace Engine::UI
