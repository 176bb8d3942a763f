#pragma once

#include "engine/Math.h"

namespace Platform::Sdl {

// Fits the 1080×1920 reference frame into an output of any size, centred, keeping its aspect; the
// rest of the output is bars. Output coordinates are the renderer's pixels (high-DPI aware).
class Letterbox {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    Letterbox() = default;
    Letterbox(int outputWidth, int outputHeight);

    float scale() const { return scale_; }
    Engine::Vec2 offset() const { return offset_; }
    // The reference frame's size on the output.
    float width() const { return kReferenceWidth * scale_; }
    float height() const { return kReferenceHeight * scale_; }

    Engine::Vec2 ToOutput(Engine::Vec2 reference) const { return reference * scale_ + offset_; }
    Engine::Vec2 ToReference(Engine::Vec2 output) const;

    // The same fit with the picture moved by `by` output pixels.
    Letterbox Shifted(Engine::Vec2 by) const {
        Letterbox moved = *this;
        moved.offset_ = offset_ + by;
        return moved;
    }

private:
    float scale_ = 1;
    Engine::Vec2 offset_;
};

}  // namespace Platform::Sdl
