#pragma once

#include "engine/ResetHook.h"
#include "engine/ScreenInsets.h"
#include "engine/render/Rect.h"

namespace Engine {

// The frame the game is laid out and drawn in, in reference pixels: always 1080 wide, and as tall as
// the screen's shape asks, from 1920 (9:16, and anything wider, which is letterboxed at the sides) up
// to 2520 (9:21; taller screens get bars above and below). Inside it the safe area: the part no
// notch, rounded corner or home indicator covers. The platform sets both before each frame; without
// one (headless) the frame is 1080×1920 and all of it is safe.
class Screen {
public:
    static constexpr float kWidth = 1080;
    static constexpr float kMinHeight = 1920;
    static constexpr float kMaxHeight = 2520;

    // In reference pixels.
    using Insets = ScreenInsets;

    // The frame's height for an output of this size (any unit, only the shape counts).
    static float HeightFor(float outputWidth, float outputHeight);

    static float height() { return height_; }
    static Render::Rect rect() { return {0, 0, kWidth, height_}; }
    static const Insets& insets() { return insets_; }
    static Render::Rect safeArea();

    // The height is clamped to the range above and each inset to a quarter of the frame.
    static void Set(float height, Insets insets = {});
    static void Reset() { Set(kMinHeight); }

private:
    static inline float height_ = kMinHeight;
    static inline Insets insets_;
    static inline const ResetHook resetHook_{&Screen::Reset, ResetHook::Phase::Engine};
};

}  // namespace Engine
