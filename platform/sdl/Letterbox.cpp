/*
 * Computes the scale and offset that centre the reference frame in an output, and maps output
 * points back.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>

namespace Platform::Sdl {

Letterbox::Letterbox(int outputWidth, int outputHeight) {
    // A zero-sized output counts as 1 pixel, so the scale stays above zero and ToReference can
    // divide by it.
    const float width = static_cast<float>(std::max(outputWidth, 1));
    const float height = static_cast<float>(std::max(outputHeight, 1));
    frameHeight_ = Engine::Screen::HeightFor(width, height);
    scale_ = std::min(width / Engine::Screen::kWidth, height / frameHeight_);
    offset_ = {(width - Engine::Screen::kWidth * scale_) * 0.5f, (height - frameHeight_ * scale_) * 0.5f};
}

Engine::Vec2 Letterbox::ToReference(Engine::Vec2 output) const {
    return (output - offset_) * (1.0f / scale_);
}

}  // namespace Platform::Sdl
