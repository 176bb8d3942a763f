#pragma once

#include "engine/Math.h"

namespace Gravlo::Render {

// The side-on camera: world x to the right and y up, projected to reference pixels (1080×1920, y
// down) around the camera's height, with the followed ball a little above the middle of the screen
// so the way ahead shows below it.
class WorldView {
public:
    static constexpr float kPixelsPerUnit = 110;
    static constexpr float kAnchorY = 760;  // where the camera's height sits on screen

    explicit WorldView(float cameraY = 0) : cameraY_(cameraY) {}

    float cameraY() const { return cameraY_; }
    Engine::Vec2 ToScreen(Engine::Vec3 world) const {
        return {540 + world.x * kPixelsPerUnit, kAnchorY + (cameraY_ - world.y) * kPixelsPerUnit};
    }
    float ToPixels(float units) const { return units * kPixelsPerUnit; }

private:
    float cameraY_;
};

}  // namespace Gravlo::Render
