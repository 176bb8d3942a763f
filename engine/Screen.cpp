#include "engine/Screen.h"

#include <algorithm>

namespace Engine {

float Screen::HeightFor(float outputWidth, float outputHeight) {
    if (!(outputWidth > 0) || !(outputHeight > 0)) return kMinHeight;
    return std::clamp(kWidth * outputHeight / outputWidth, kMinHeight, kMaxHeight);
}

Render::Rect Screen::safeArea() {
    return {insets_.left, insets_.top, kWidth - insets_.left - insets_.right,
            height_ - insets_.top - insets_.bottom};
}

void Screen::Set(float height, Insets insets) {
    height_ = height > kMinHeight ? std::min(height, kMaxHeight) : kMinHeight;
    // A platform that reports nonsense (negative, not a number, most of the screen) cannot squeeze the
    // game away.
    const auto limit = [](float inset, float extent) {
        return inset > 0 ? std::min(inset, extent * 0.25f) : 0.0f;
    };
    insets_ = {limit(insets.top, height_), limit(insets.right, kWidth), limit(insets.bottom, height_),
               limit(insets.left, kWidth)};
}

}  // namespace Engine
