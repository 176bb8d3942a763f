#pragma once

#include <optional>
#include <string>

#include "engine/Math.h"

namespace Engine::UI {
class Selectable;
}

// Read-only views of the running sample, for scripts and tests.
namespace Orvex::Samples::Architecture::App::SampleProbe {

bool IsInitialized();
// The active, interactable button or text field on a node of that name.
Engine::UI::Selectable* FindControl(const std::string& name);
// Its centre on screen, in reference pixels.
std::optional<Engine::Vec2> CentreOf(const Engine::UI::Selectable& control);
// True while a text field has the keyboard.
bool IsTyping();

// One JSON line: {"frame","game","loading"}, and once the game is initialised also "stored" (the
// repository's text), "label" (the screen's stored text), "field":{"text","caret","focused"}, "status"
// and "popup" (whether UIPopupSaved is up).
std::string State();

}  // namespace Orvex::Samples::Architecture::App::SampleProbe
