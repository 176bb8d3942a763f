#pragma once

#include "engine/Math.h"
#include "engine/Screen.h"

namespace Platform::Sdl {

// Fits the reference frame into an output of any size, centred, keeping its aspect: 1080 wide and as
// tall as the output's shape asks (Engine::Screen::HeightFor), so a tall phone is filled from top to
// bottom; the rest of a wider or even taller output is bars. Output coordinates are the renderer's
// pixels (high-DPI aware).
class Letterbox {
public:
    Letterbox() = default;
    Letterbox(int outputWidth, int outputHeight);

    // The reference frame's height, for Engine::Screen.
    float frameHeight() const { return frameHeight_; }
    float scale() const { return scale_; }
    Engine::Vec2 offset() const { return offset_; }
    // The reference frame's size on the output.
    float width() const { return Engine::Screen::kWidth * scale_; }
    float height() const { return frameHeight_ * scale_; }

    Engine::Vec2 ToOutput(Engine::Vec2 reference) const { return reference * scale_ + offset_; }
    Engine::Vec2 ToReference(Engine::Vec2 output) const;

    // The same fit with the picture moved by `by` output pixels.
    Letterbox Shifted(Engine::Vec2 by) const {
        Letterbox moved = *this;
        moved.offset_ = offset_ + by;
        return moved;
    }

private:
    float frameHeight_ = Engine::Screen::kMinHeight;
    float scale_ = 1;
    Engine::Vec2 offset_;
};

}  // namespace Platform::Sdl
