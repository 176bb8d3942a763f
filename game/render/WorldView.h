#pragma once

#include "engine/Math.h"
#include "engine/Screen.h"

namespace Gravlo::Render {

// The side-on camera: world x to the right and y up, projected to reference pixels (y down) around
// the camera's height, with the followed ball a little above the middle of the screen so the way
// ahead shows below it. On a taller screen the extra height goes mostly below the ball. A shake moves
// the whole picture.
class WorldView {
public:
    static constexpr float kPixelsPerUnit = 110;
    static constexpr float kAnchorY = 760;  // where the camera's height sits on a 1920 frame

    explicit WorldView(float cameraY = 0, float frameHeight = Engine::Screen::kMinHeight,
                       Engine::Vec2 shake = {})
        : cameraY_(cameraY),
          frameHeight_(frameHeight),
          anchorY_(kAnchorY + (frameHeight - Engine::Screen::kMinHeight) * 0.4f),
          shake_(shake) {}

    float cameraY() const { return cameraY_; }
    float frameHeight() const { return frameHeight_; }
    float anchorY() const { return anchorY_; }
    Engine::Vec2 shake() const { return shake_; }

    Engine::Vec2 ToScreen(Engine::Vec3 world) const {
        return {Engine::Screen::kWidth / 2 + world.x * kPixelsPerUnit + shake_.x,
                anchorY_ + (cameraY_ - world.y) * kPixelsPerUnit + shake_.y};
    }
    float ToPixels(float units) const { return units * kPixelsPerUnit; }
    // Whether a point this far from the frame (pixels) could still show anything.
    bool Near(Engine::Vec2 screen, float margin) const {
        return screen.y > -margin && screen.y < frameHeight_ + margin;
    }

private:
    float cameraY_;
    float frameHeight_;
    float anchorY_;
    Engine::Vec2 shake_;
};

}  // namespace Gravlo::Render
