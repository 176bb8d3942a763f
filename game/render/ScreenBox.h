#pragma once

#include <cmath>
#include <vector>

#include "engine/Collider.h"
#include "engine/Math.h"
#include "game/render/WorldView.h"

namespace Gravlo::Render {

// A collider seen from the camera: its centre and its two in-plane half axes, in pixels (a sphere as
// a square box around it).
struct ScreenBox {
    Engine::Vec2 center;
    Engine::Vec2 halfX;
    Engine::Vec2 halfY;

    static ScreenBox Of(const Engine::Collider::Shape& shape, const WorldView& view) {
        const Engine::Vec2 center = view.ToScreen(shape.centre);
        if (shape.kind == Engine::Collider::Shape::Kind::Sphere) {
            const float r = view.ToPixels(shape.radius);
            return {center, {r, 0}, {0, -r}};
        }
        auto axis = [&](const Engine::Vec3& direction, float half) {
            return view.ToScreen(shape.centre + direction * half) - center;
        };
        return {center, axis(shape.axes[0], shape.halfExtents.x), axis(shape.axes[1], shape.halfExtents.y)};
    }

    Engine::Vec2 At(float u, float v) const { return center + halfX * u + halfY * v; }
    std::vector<Engine::Vec2> Corners() const { return {At(-1, 1), At(1, 1), At(1, -1), At(-1, -1)}; }
    float width() const { return 2 * std::sqrt(halfX.x * halfX.x + halfX.y * halfX.y); }
    float height() const { return 2 * std::sqrt(halfY.x * halfY.x + halfY.y * halfY.y); }
};

}  // namespace Gravlo::Render
