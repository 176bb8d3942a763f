#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/render/DrawCommand.h"
#include "platform/sdl/Mesh.h"

namespace Platform::Sdl {

// Appends the triangles of a filled shape (and its outline band, inside its bounds) to `mesh`.
// Gradients become vertex colours, which interpolate exactly since they vary linearly with y.
void Tessellate(const Engine::Render::ShapeCommand& shape, Mesh& mesh);

// The outline of a shape as a closed list of points, clockwise on screen (y down).
std::vector<Engine::Vec2> Contour(const Engine::Render::ShapeCommand& shape);

// Triangulates a simple polygon (convex or not) by ear clipping; returns indices into `points`.
std::vector<int> Triangulate(const std::vector<Engine::Vec2>& points);

}  // namespace Platform::Sdl
