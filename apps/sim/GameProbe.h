#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace Engine::UI {
class Selectable;
}

namespace Gravlo::Sim {

// Read-only views of the running game for scripts: what a player would see or what a test checks.
namespace GameProbe {

bool IsInitialized();
// The short type names of the shown popups, in drawing order.
std::vector<std::string> ShownPopupTypes();
// The live stage's catalogue index, once a stage exists.
std::optional<int> LiveStageIndex();
// The active, interactable button or toggle on a node of that name, if exactly findable.
Engine::UI::Selectable* FindControl(const std::string& name);
// The centre of a control on screen, in reference pixels.
std::optional<Engine::Vec2> ControlCentre(const Engine::UI::Selectable& control);

}  // namespace GameProbe

}  // namespace Gravlo::Sim
