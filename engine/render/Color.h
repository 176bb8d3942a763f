/*
 * A constexpr colour value whose arithmetic does not clamp, so channels can leave the 0..1 range.
 */
#pragma once

#include <cstdint>

namespace Engine::Render {

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // 0xRRGGBB, as the palette writes it.
    static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1) {
        // 0xFF8000 gives r 255/255 = 1, g 128/255 ≈ 0.502 and b 0; bits above the low 24 are
        // masked off.
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, so a Lerp halfway from here to White gives 0.5 in every channel, grey as
    // well as half transparent.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // A t outside 0..1 extrapolates: from 0 to 1 at t 1.5 gives 1.5.
    static constexpr Color Lerp(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    // Tinting multiplies channel by channel.
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace Engine::Render
