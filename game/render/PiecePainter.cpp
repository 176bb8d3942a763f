/*
 * Draws the stage's pieces, and the hints around them, as flat shapes appended to a draw list.
 * Draw turns alpha and flash into a Look, then hands the box to the painter for its kind, which
 * passes its colours through that Look. The other entry points stand alone and set their own
 * transparency. Details are placed with ScreenBox::At, whose coordinates run from -1 to 1 across
 * the box, so they follow its turn and size. No state is kept: movement comes from the arguments,
 * and the order of the calls decides what lies on top.
 */
#include "game/render/PiecePainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/render/Shapes.h"
#include "game/render/WorldPalette.h"

namespace Gravlo::Render::PiecePainter {

namespace {

using Engine::Vec2;
using Engine::Render::Color;
using Engine::Render::DrawList;
using Engine::Render::Fill;
namespace Palette = WorldPalette;

using Engine::kPi;
// How far ahead a turning arm's wedge reaches.
constexpr float kSweepAheadSeconds = 0.6f;

// A piece's colour as drawn: faded by alpha and whitened by the flash.
struct Look {
    // Multiplies a colour's own alpha: 1 leaves it as it is, 0 hides the piece.
    float alpha;
    // The share of white mixed in: 0 keeps the colour, 1 makes it white.
    float flash;

    // Whitens first, then scales the alpha the colour already has, so translucent parts stay in
    // proportion: with no flash, a halo at 0.10 under alpha 0.5 is drawn at 0.05.
    Color operator()(Color color) const {
        const Color lit = Color::Lerp(color, Color::White(), flash);
        return lit.WithAlpha(lit.a * alpha);
    }
};

// The fill runs from the hazard colour mixed 12% towards white down to the plain colour, and fill
// and rim both pass through the Look so they fade together.
void DrawHazard(DrawList& out, const ScreenBox& box, const Look& look) {
    Shapes::Polygon(
        out, box.Corners(),
        Fill::Vertical(look(Color::Lerp(Palette::kHazard, Color::White(), 0.12f)), look(Palette::kHazard)),
        look(Palette::kHazardRim), 6);
}

void DrawBreakable(DrawList& out, const ScreenBox& box, const Look& look) {
    Shapes::Polygon(out, box.Corners(),
                    Fill::Vertical(look(Color::Lerp(Palette::kBreakable, Color::White(), 0.15f)),
                                   look(Palette::kBreakable)),
                    look(Palette::kBreakableRim), 6);
    // Cracks in the box's own coordinates, so they turn and stretch with it.
    const Vec2 a = box.At(-0.05f, 0.9f), b = box.At(0.08f, 0.15f), c = box.At(-0.12f, -0.35f),
               d = box.At(0.04f, -0.9f);
    // The main crack runs a, b, c, d; these points add a branch from b through e to f and another
    // from c to g. All lie within -1 to 1, so no crack ends outside the box.
    const Vec2 e = box.At(0.45f, -0.2f), f = box.At(0.62f, 0.55f), g = box.At(-0.5f, 0.3f);
    // Only the first entry names std::pair: the list's element type is deduced from it, and the
    // bare braces then convert to that type.
    for (const auto& [from, to] : {std::pair{a, b}, {b, c}, {c, d}, {b, e}, {e, f}, {c, g}})
        Shapes::Segment(out, from, to, 4, look(Palette::kCrack));
}

// The size swings 8% either way about once every 1.57 seconds. For a box whose shorter side is 100
// the outer radius goes from about 57 to 67, so the points reach past the box's sides. Only the
// box's centre and size are used, so the star doesn't turn with it.
void DrawStar(DrawList& out, const ScreenBox& box, double now, const Look& look) {
    const float pulse = 1.0f + 0.08f * static_cast<float>(std::sin(now * 4.0));
    const float outer = std::min(box.width(), box.height()) * 0.62f * pulse;
    // Two faint discs, added before the star so it lies over them; where they overlap the glow is
    // stronger, which makes it fall off outwards.
    Shapes::Circle(out, box.center, outer * 1.35f, look(Palette::kStarLight.WithAlpha(0.10f)));
    Shapes::Circle(out, box.center, outer * 1.1f, look(Palette::kStarLight.WithAlpha(0.10f)));
    Shapes::Polygon(out, Shapes::StarPoints(box.center, outer, outer * 0.45f),
                    Fill::Vertical(look(Palette::kStarLight), look(Palette::kStar)), look(Palette::kStarRim),
                    4);
}

void DrawEnd(DrawList& out, const ScreenBox& box, const Look& look) {
    Shapes::Polygon(out, box.Corners(), Fill::Solid(look(Palette::kEnd)), look(Palette::kEndRim), 6);
    // A checker strip along the band's middle: two rows of squares.
    const int columns = std::max(2, static_cast<int>(std::lround(box.width() / (box.height() * 0.25f))));
    // A column's width in box coordinates, where the whole box is 2 wide. A 400 by 80 box has
    // squares of 20, so 20 columns and a du of 0.1. Rounding to whole columns fills the width
    // exactly, at the price of slightly stretched squares.
    const float du = 2.0f / static_cast<float>(columns);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < columns; ++column) {
            // Row 0 covers v from 0 to 0.5 and row 1 from -0.5 to 0, so the strip takes the middle
            // half of the height.
            const float u0 = -1 + du * static_cast<float>(column), v0 = row == 0 ? 0.0f : -0.5f;
            const Color color = (row + column) % 2 ? Color::White() : Palette::kCheckerDark;
            Shapes::Polygon(
                out, {box.At(u0, v0 + 0.5f), box.At(u0 + du, v0 + 0.5f), box.At(u0 + du, v0), box.At(u0, v0)},
                Fill::Solid(look(color)));
        }
}

}  // namespace

// Both factors are clamped here, so the painters can rely on 0 to 1; a flash of 1.4 draws as plain
// white. Only the star uses the time.
void Draw(DrawList& out, PieceKind kind, const ScreenBox& box, double now, float alpha, float flash) {
    const Look look{std::clamp(alpha, 0.0f, 1.0f), std::clamp(flash, 0.0f, 1.0f)};
    switch (kind) {
        case PieceKind::End:
            DrawEnd(out, box, look);
            break;
        case PieceKind::Star:
            DrawStar(out, box, now, look);
            break;
        case PieceKind::Breakable:
            DrawBreakable(out, box, look);
            break;
        case PieceKind::Hazard:
            DrawHazard(out, box, look);
            break;
    }
}

// Outline only, with a clear fill, so it can't be mistaken for a live hazard. The rim's alpha
// climbs from 0.25 to 0.6 with warming; halfway it is 0.425.
void DrawSwitchedOff(DrawList& out, const ScreenBox& box, float warming) {
    const float alpha = 0.25f + 0.35f * std::clamp(warming, 0.0f, 1.0f);
    Shapes::Polygon(out, box.Corners(), Fill::Solid(Color::Clear()), Palette::kHazardRim.WithAlpha(alpha), 3);
}

// A factor of exactly 1 counts as fast, both for the colour and for the way the chevrons point.
void DrawSpeedBand(DrawList& out, const ScreenBox& box, float factor) {
    const Color tone = factor >= 1 ? Palette::kSpeedFast : Palette::kSpeedSlow;
    Shapes::Polygon(out, box.Corners(), Fill::Solid(tone.WithAlpha(0.14f)), tone.WithAlpha(0.3f), 2);
    // A row of chevrons across the band's middle; their tip shows the way the ball is pushed.
    const float tip = factor >= 1 ? -0.35f : 0.35f;
    // One chevron for each full 120 of width, and at least one: a width of 300 gives 2, a width of
    // 80 gives 1.
    const int count = std::max(1, static_cast<int>(box.width() / 120));
    for (int i = 0; i < count; ++i) {
        // The middle of the i-th equal part of the band: with two chevrons, -0.5 and 0.5.
        const float u = -1 + (2.0f * static_cast<float>(i) + 1) / static_cast<float>(count);
        // Each part is 1/count wide to either side, so 0.6/count leaves a gap between neighbours.
        // The 0.08 cap holds up to 7 chevrons; at 8 the limit becomes 0.075.
        const float half = std::min(0.6f / static_cast<float>(count), 0.08f);
        const Vec2 left = box.At(u - half, -tip), point = box.At(u, tip), right = box.At(u + half, -tip);
        Shapes::Segment(out, left, point, 4, tone.WithAlpha(0.45f));
        Shapes::Segment(out, point, right, 4, tone.WithAlpha(0.45f));
    }
}

void DrawKeyLink(DrawList& out, Vec2 star, Vec2 target) {
    const Vec2 d = target - star;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // At least 1, so the division below is defined even when both points coincide.
    const int dots = std::max(1, static_cast<int>(length / 30));
    // Skips both ends, which the star and the target's ring mark already: a length of 100 gives
    // dots at one and two thirds, and anything under 60 gives none.
    for (int i = 1; i < dots; ++i)
        Shapes::Circle(out, star + d * (static_cast<float>(i) / static_cast<float>(dots)), 3,
                       Palette::kStar.WithAlpha(0.35f));
    // The key: a ring for a bow, a shaft and a tooth, below and right of the star.
    const Vec2 bow = star + Vec2{40, 34};
    Shapes::Ring(out, bow, 9, 4, Palette::kStarRim);
    // The shaft starts at 9, the bow's radius, so the two join; the tooth hangs at 28, short of
    // the shaft's end at 34. These offsets are fixed and don't scale with the star.
    Shapes::Segment(out, bow + Vec2{9, 0}, bow + Vec2{34, 0}, 4, Palette::kStarRim);
    Shapes::Segment(out, bow + Vec2{28, 0}, bow + Vec2{28, 9}, 4, Palette::kStarRim);
    Shapes::Ring(out, target, 14, 3, Palette::kStar.WithAlpha(0.6f));
}

void DrawPath(DrawList& out, Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const int dots = std::max(1, static_cast<int>(length / 22));
    // Counts both ends in, unlike the key link, so even a path of no length draws its dots.
    for (int i = 0; i <= dots; ++i)
        Shapes::Circle(out, from + d * (static_cast<float>(i) / static_cast<float>(dots)), 4,
                       Palette::kHazard.WithAlpha(0.45f));
    Shapes::Circle(out, from, 8, Palette::kHazard.WithAlpha(0.3f));
    Shapes::Circle(out, to, 8, Palette::kHazard.WithAlpha(0.3f));
}

void DrawRotorGuide(DrawList& out, const RotorGuide& guide) {
    // With no reach there is no circle to show, and the wedges are skipped too.
    if (guide.reach <= 0) return;
    Shapes::Circle(out, guide.hub, guide.reach, Palette::kHazard.WithAlpha(0.06f));
    // A dotted rim where the tips pass.
    const int dots = std::clamp(static_cast<int>(2 * kPi * guide.reach / 26), 12, 160);
    // Dots stand about 26 apart: a reach of 100 gives 24. The clamp keeps small circles at 12 or
    // more and stops at 160 from a reach of about 662. The loop ends before the full turn, which
    // would repeat the first dot.
    for (int i = 0; i < dots; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(dots);
        Shapes::Circle(out, guide.hub + Vec2{std::cos(angle), std::sin(angle)} * guide.reach, 3.5f,
                       Palette::kHazard.WithAlpha(0.35f));
    }
    // Ahead of each arm, fading out: where it will be.
    const float ahead = guide.turn * kSweepAheadSeconds;
    // The layers all start at the arm and reach one, two and three thirds of the way, so the first
    // third is covered three times, the next twice and the last once. That overlap makes the fade.
    constexpr int kLayers = 3;
    // Both arm lists are read with the same index, so armReaches needs an entry for each angle.
    for (std::size_t arm = 0; arm < guide.armAngles.size(); ++arm)
        for (int layer = 0; layer < kLayers; ++layer) {
            const float share = static_cast<float>(layer + 1) / kLayers;
            Shapes::Wedge(out, guide.hub, guide.armReaches[arm], guide.armAngles[arm],
                          guide.armAngles[arm] + ahead * share, Palette::kHazard.WithAlpha(0.07f));
        }
}

// Largest disc first, as each smaller one has to lie over the last. Unlike the guide, this draws
// whatever the reach is.
void DrawRotorHub(DrawList& out, const RotorGuide& guide) {
    Shapes::Circle(out, guide.hub, 22, Palette::kHubRim);
    Shapes::Circle(out, guide.hub, 15, Palette::kHub);
    Shapes::Circle(out, guide.hub, 6, Palette::kHubCore);
}

}  // namespace Gravlo::Render::PiecePainter
