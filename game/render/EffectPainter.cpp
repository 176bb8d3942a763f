/*
 * Draws each effect as a function of its age: every call works out where the pieces are now and
 * appends them, so no state is kept between frames and the same age gives the same picture. Played
 * turns the age into a 0..1 progress or ends the call outside the effect's time, while Confetti
 * works in seconds. Scatter gives pieces their individual speeds, angles and phases. Screen y
 * grows downwards, so the added terms in t squared act as gravity.
 */
#include "game/render/EffectPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Screen.h"
#include "game/render/Shapes.h"
#include "game/render/WorldPalette.h"

namespace Gravlo::Render::EffectPainter {

namespace {

using Engine::Vec2;
using Engine::Render::Color;
using Engine::Render::DrawList;
using Engine::Render::Fill;
using Engine::Render::ShapeCommand;
namespace Palette = WorldPalette;

using Engine::kPi;
constexpr double kConfettiSeconds = 2.6;
constexpr std::size_t kColours = std::size(Palette::kCelebration);

// A fixed scatter in 0..1, so every burst looks alike and nothing depends on the game's random draws:
// a mixing hash of the piece and of what is drawn for it.
float Scatter(int index, int salt) {
    // Unsigned arithmetic wraps by definition, where signed overflow would be undefined. The salt
    // separates the properties of one piece: WinBurst uses 1 and 2, Confetti 3 to 10, and reusing
    // one for the same index would make two properties vary together.
    auto h = static_cast<std::uint32_t>(index) * 0x9E3779B9u + static_cast<std::uint32_t>(salt) * 0x85EBCA6Bu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // The remainder is at most 9999, so the result stays below 1, in steps of 0.0001.
    return static_cast<float>(h % 10000) / 10000.0f;
}

// Quick at first, then slowing to a stop: progress 0.5 is already 0.75 of the way.
float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

// How far, 0..1, an effect that lasts `seconds` has played at `age`; none before and after.
std::optional<float> Played(double age, double seconds) {
    // Both ends are included: for an effect of 0.5 seconds, age 0 gives 0 and 0.25 gives 0.5,
    // while -0.1 and 0.6 give none.
    if (age < 0 || age > seconds) return std::nullopt;
    return static_cast<float>(age / seconds);
}

}  // namespace

void Sparkle(DrawList& out, Vec2 center, double age) {
    const auto played = Played(age, 0.5);
    if (!played) return;
    const float t = *played;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * 2 * kPi / 10 + 0.3f;
        // Sparkles start 20 pixels out, so they do not begin in one spot, and end at 110.
        const float distance = 20 + 90 * EaseOut(t);
        const Vec2 at = center + Vec2{std::cos(angle), std::sin(angle)} * distance;
        Shapes::Circle(out, at, 11 * (1 - t) + 3, Palette::kStar.WithAlpha(1 - t));
        // Added after the coloured circle so that the smaller white core lies on top of it.
        Shapes::Circle(out, at, 5 * (1 - t) + 1, Color::White().WithAlpha(1 - t));
    }
}

void Shards(DrawList& out, Vec2 center, double age) {
    const auto played = Played(age, 0.7);
    if (!played) return;
    const float t = *played;
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 2 * kPi / 8 + 0.4f;
        const Vec2 direction{std::cos(angle), std::sin(angle) * 0.6f};
        // Straight flight plus a fall that grows with the square of progress: halfway, a shard is
        // up to 80 pixels out and 65 further down; at the end, 160 and 260.
        const Vec2 at = center + direction * (160 * t) + Vec2{0, 260 * t * t};
        const float spin = angle + t * 7, size = 22 - 8 * t;
        std::vector<Vec2> shard;
        for (int k = 0; k < 3; ++k) {
            const float corner = spin + static_cast<float>(k) * 2.1f;
            // Corners are 2.1 radians apart, roughly a third of a turn. The first reaches 1.3
            // sizes out and the others 0.8, which makes a pointed splinter instead of an even
            // triangle.
            shard.push_back(at + Vec2{std::cos(corner), std::sin(corner)} * (size * (k == 0 ? 1.3f : 0.8f)));
        }
        // Fading by t squared keeps shards visible for longer than a linear fade: halfway they
        // still have alpha 0.75.
        Shapes::Polygon(out, shard, Fill::Solid(Palette::kBreakable.WithAlpha(1 - t * t)),
                        Palette::kBreakableRim.WithAlpha(1 - t * t), 3);
    }
}

void HitFlash(DrawList& out, Vec2 center, float ballRadius, double age) {
    const auto played = Played(age, 0.5);
    if (!played) return;
    const float t = *played;
    // Sizes are multiples of the ball's radius, so the flash keeps its proportions: the disc grows
    // from 1.4 to 3 radii and the ring from 1.2 to 4.2.
    Shapes::Circle(out, center, ballRadius * (1.4f + 1.6f * t), Palette::kHazard.WithAlpha(0.55f * (1 - t)));
    Shapes::Ring(out, center, ballRadius * (1.2f + 3.0f * EaseOut(t)), 10 * (1 - t) + 2,
                 Color::White().WithAlpha(0.7f * (1 - t)));
}

void HitVeil(DrawList& out, float frameHeight, double age) {
    const auto played = Played(age, 0.3);
    if (!played) return;
    const float t = *played;
    ShapeCommand veil;
    veil.bounds = {0, 0, Engine::Screen::kWidth, frameHeight};
    // Stronger at the top than at the bottom, with both ends fading in step: at age 0.15 the
    // alphas are 0.16 and 0.06.
    veil.fill = Fill::Vertical(Palette::kHazard.WithAlpha(0.32f * (1 - t)),
                               Palette::kHazard.WithAlpha(0.12f * (1 - t)));
    out.Add(std::move(veil));
}

void WinBurst(DrawList& out, Vec2 center, double age) {
    const auto played = Played(age, 0.8);
    if (!played) return;
    const float t = *played;
    Shapes::Ring(out, center, 40 + 420 * EaseOut(t), 18 * (1 - t) + 2,
                 Palette::kEnd.WithAlpha(0.8f * (1 - t)));
    Shapes::Ring(out, center, 20 + 260 * EaseOut(t), 10 * (1 - t) + 2,
                 Color::White().WithAlpha(0.6f * (1 - t)));
    constexpr int kBits = 18;
    // Angles spread over the half turn from pi to 2 pi, where the sine is negative and so points
    // up the screen. The added 0.5 centres each bit in its slot, and Scatter shifts it by at most
    // 0.15 radians either way.
    for (int i = 0; i < kBits; ++i) {
        // Upwards and to the sides: the band is below.
        const float angle =
            kPi + kPi * (static_cast<float>(i) + 0.5f) / kBits + (Scatter(i, 1) - 0.5f) * 0.3f;
        const float speed = 260 + 260 * Scatter(i, 2);
        const Vec2 at =
            center + Vec2{std::cos(angle), std::sin(angle)} * (speed * EaseOut(t)) + Vec2{0, 380 * t * t};
        const Color colour = Palette::kCelebration[static_cast<std::size_t>(i) % kColours];
        Shapes::Circle(out, at, 13 * (1 - t) + 4, colour.WithAlpha(1 - t * t));
    }
}

void Confetti(DrawList& out, float frameHeight, double age) {
    if (age < 0 || age > kConfettiSeconds) return;
    // Kept in seconds rather than 0..1, because fall, sway and spin are all given as rates per
    // second.
    const auto t = static_cast<float>(age);
    // The last half second fades out, wherever a piece is.
    const float fade = std::clamp(static_cast<float>((kConfettiSeconds - age) / 0.5), 0.0f, 1.0f);
    constexpr int kPieces = 90;
    for (int i = 0; i < kPieces; ++i) {
        const float x0 = Scatter(i, 3) * Engine::Screen::kWidth;
        // Some start higher above the frame, so they arrive as a shower rather than a line.
        const float y0 = -40 - 900 * Scatter(i, 4);
        const float fall = 520 + 420 * Scatter(i, 5);  // pixels per second
        // The start height delays a piece's entry: one from near -940 at 520 pixels per second
        // needs about 1.7 seconds to reach -40.
        const float y = y0 + fall * t;
        // The margin of 40 exceeds a piece's largest half diagonal, about 17 for 30 by 16, so none
        // disappears while part of it is still in the frame.
        if (y < -40 || y > frameHeight + 40) continue;
        const float sway = 60 * std::sin(t * (2.5f + 2 * Scatter(i, 6)) + Scatter(i, 7) * 6);
        const Vec2 at{x0 + sway, y};
        // A paper square turning: its width breathes as it flips.
        const float spin = t * (5 + 6 * Scatter(i, 8)) + Scatter(i, 9) * 6;
        // The width swings between 4 and 30, so a piece seen edge-on stays a thin strip instead of
        // vanishing.
        const float w = 26 * std::abs(std::cos(spin)) + 4, h = 16;
        const float tilt = Scatter(i, 10) * kPi;
        // u and v are half the width and half the height, turned by the tilt and at right angles
        // to each other. Their four sums below go round the rectangle in order, so its outline
        // does not cross itself.
        const Vec2 u{std::cos(tilt) * w * 0.5f, std::sin(tilt) * w * 0.5f};
        const Vec2 v{-std::sin(tilt) * h * 0.5f, std::cos(tilt) * h * 0.5f};
        const Color colour = Palette::kCelebration[static_cast<std::size_t>(i) % kColours];
        Shapes::Polygon(out, {at - u - v, at + u - v, at + u + v, at - u + v},
                        Fill::Solid(colour.WithAlpha(fade)));
    }
}

}  // namespace Gravlo::Render::EffectPainter
