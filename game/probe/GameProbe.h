#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Rect.h"

namespace Gravlo::Probe {

// Read-only views of the running game for scripts, tests and the page's test hooks: what a player
// would see or what a test checks.
namespace GameProbe {

bool IsInitialized();
// The short type names of the shown popups, in drawing order.
std::vector<std::string> ShownPopupTypes();
// The live stage's catalogue index, once a stage exists.
std::optional<int> LiveStageIndex();
// Where on screen, in reference pixels, the active and interactable button or toggle on a node of
// that name is; none when there is no such control or it is not laid out.
std::optional<Engine::Render::Rect> ControlRect(const std::string& name);

}  // namespace GameProbe

}  // namespace Gravlo::Probe
