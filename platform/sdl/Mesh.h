#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/render/Color.h"

namespace Platform::Sdl {

struct MeshVertex {
    Engine::Vec2 position;  // reference pixels
    Engine::Render::Color color;
};

// Coloured triangles: every three indices are one triangle.
struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;

    bool empty() const { return indices.empty(); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

}  // namespace Platform::Sdl
