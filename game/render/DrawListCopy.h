#pragma once

#include <cstddef>
#include <optional>

#include "engine/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

// Copies of drawn commands, changed on the way: squashed about a point, or faded.
namespace Gravlo::Render::DrawListCopy {

// Appends `from`'s shapes and texts to `out`, scaled by `scale` about `pivot`.
void AppendScaled(Engine::Render::DrawList& out, const Engine::Render::DrawList& from, Engine::Vec2 pivot,
                  Engine::Vec2 scale);

// Appends `from`'s commands from `first` on to `out`, every colour's alpha times `alpha`.
void AppendFaded(Engine::Render::DrawList& out, const Engine::Render::DrawList& from, std::size_t first,
                 float alpha);

// Where the last opaque rectangle that covers `frame` starts, outside any clip: from there on is all
// that list shows. None when nothing covers the frame.
std::optional<std::size_t> LastCover(const Engine::Render::DrawList& list, const Engine::Render::Rect& frame);

}  // namespace Gravlo::Render::DrawListCopy
