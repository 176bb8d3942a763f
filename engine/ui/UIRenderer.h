#pragma once

#include "engine/render/DrawList.h"

namespace Engine::UI {

// Turns the UI of the active scene into draw commands, every enabled canvas in sorting order. The UI
// goes over the world: a frame appends the world's shapes first, then these.
namespace UIRenderer {

void AppendTo(Render::DrawList& out);
Render::DrawList Build();

}  // namespace UIRenderer

}  // namespace Engine::UI
