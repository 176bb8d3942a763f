#include "game/render/ChapterBackdrop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Math.h"
#include "engine/Screen.h"
#include "game/render/Shapes.h"
#include "game/render/WorldPalette.h"

namespace Gravlo::Render {

namespace {

using Engine::Vec2;
using Engine::Render::Color;
using Engine::Render::DrawList;
using Engine::Render::Fill;
using Engine::Render::ShapeCommand;
using Gameplay::Chapter;
using Gameplay::ChapterMotif;

// Motes of a motif sit on slots spaced along the depth, further back than the stage (half the camera's
// pace), and drift on screen at `risePixels` a second (negative falls). Each gets its slot number, its
// place and a hash for its own size and phase. `reach` is how far a mote's drawing may stand from its
// place, so one is drawn while any of it can show.
template <class DrawMote>
void ForEachMote(const WorldView& view, double now, float spacing, float risePixels, DrawMote draw,
                 float reach = 40) {
    constexpr float kParallax = 0.5f;
    const float ppu = WorldView::kPixelsPerUnit;
    const float backY = view.cameraY() * kParallax;
    const float slot = spacing * ppu;
    const float drift = static_cast<float>(std::fmod(now * risePixels, static_cast<double>(slot)));
    const float height = view.frameHeight();
    const int first = static_cast<int>(std::floor((backY - (height - view.anchorY()) / ppu) / spacing)) - 2;
    const int last = static_cast<int>(std::ceil((backY + view.anchorY() / ppu) / spacing)) + 2;
    for (int k = first; k <= last; ++k) {
        const auto hash = static_cast<unsigned>(k) * 2654435761u;
        const float x = static_cast<float>(hash % 1000) / 1000.0f * Engine::Screen::kWidth + view.shake().x;
        const float y =
            view.anchorY() + (backY - static_cast<float>(k) * spacing) * ppu - drift + view.shake().y;
        if (y < -reach || y > height + reach) continue;
        draw(k, Vec2{x, y}, hash);
    }
}

float Wave(double now, double rate, int k) {
    return static_cast<float>(std::sin(now * rate + k * 1.7));
}

// A few slow twinkling stars, now and then one with a faint cross of light.
void Stars(DrawList& out, const WorldView& view, double now, Color color, float alpha) {
    ForEachMote(view, now, 1.3f, 0, [&](int k, Vec2 at, unsigned hash) {
        const float size = 2.5f + static_cast<float>((hash >> 10) % 5);
        const float twinkle = (0.07f + 0.04f * Wave(now, 1.7, k)) * alpha;
        Shapes::Circle(out, at, size, color.WithAlpha(twinkle));
        if ((hash >> 16) % 5 == 0) {
            const float arm = size * 3.5f;
            Shapes::Segment(out, at - Vec2{arm, 0}, at + Vec2{arm, 0}, 1.5f, color.WithAlpha(twinkle * 0.7f));
            Shapes::Segment(out, at - Vec2{0, arm}, at + Vec2{0, arm}, 1.5f, color.WithAlpha(twinkle * 0.7f));
        }
    });
}

// Thin rings rising and swaying.
void Bubbles(DrawList& out, const WorldView& view, double now, Color color, float alpha) {
    ForEachMote(view, now, 1.1f, 38, [&](int k, Vec2 at, unsigned hash) {
        const float radius = 6 + static_cast<float>((hash >> 10) % 13);
        const Vec2 place = at + Vec2{14 * Wave(now, 0.9, k), 0};
        Shapes::Ring(out, place, radius, 2.5f, color.WithAlpha(0.12f * alpha));
        Shapes::Circle(out, place + Vec2{-radius * 0.35f, -radius * 0.35f}, radius * 0.22f,
                       color.WithAlpha(0.10f * alpha));
    });
}

// Small embers rising from below, flickering.
void Sparks(DrawList& out, const WorldView& view, double now, Color color, float alpha) {
    ForEachMote(view, now, 0.9f, 60, [&](int k, Vec2 at, unsigned hash) {
        const float size = 2 + static_cast<float>((hash >> 10) % 3);
        const float flicker = 0.5f + 0.5f * Wave(now, 5.3 + (hash >> 20) % 3, k);
        const Vec2 place = at + Vec2{22 * Wave(now, 0.6, k), 0};
        Shapes::Circle(out, place, size * 2.6f, color.WithAlpha(0.035f * alpha));
        Shapes::Circle(out, place, size, color.WithAlpha((0.08f + 0.1f * flicker) * alpha));
    });
}

// Flakes falling slowly, swaying wide.
void Snow(DrawList& out, const WorldView& view, double now, Color color, float alpha) {
    ForEachMote(view, now, 0.7f, -45, [&](int k, Vec2 at, unsigned hash) {
        const float size = 3 + static_cast<float>((hash >> 10) % 4);
        const Vec2 place = at + Vec2{30 * Wave(now, 0.5, k), 0};
        Shapes::Circle(out, place, size, color.WithAlpha(0.14f * alpha));
    });
}

// Leaves drifting down, each turning about itself and flipping (it narrows as it shows its edge).
void Leaves(DrawList& out, const WorldView& view, double now, Color color, float alpha) {
    ForEachMote(view, now, 1.0f, -32, [&](int k, Vec2 at, unsigned hash) {
        const float length = 12 + static_cast<float>((hash >> 10) % 9);
        const Vec2 place = at + Vec2{36 * Wave(now, 0.45, k), 0};
        const float turn = static_cast<float>(now * (0.5 + 0.1 * ((hash >> 14) % 5)) + k);
        const Vec2 along{std::cos(turn) * length, std::sin(turn) * length};
        const float width = 0.45f * (0.25f + 0.75f * std::abs(Wave(now, 1.1, k)));
        const Vec2 across{-along.y * width, along.x * width};
        Shapes::Polygon(out, {place + along, place + across, place - along, place - across},
                        Fill::Solid(color.WithAlpha(0.13f * alpha)));
    });
}

// Thin slanted rain falling through the city's light, now and then a drop catching a sign's glow.
void Rain(DrawList& out, const WorldView& view, double now, Color color, float alpha) {
    ForEachMote(view, now, 0.55f, -240, [&](int k, Vec2 at, unsigned hash) {
        const float length = 26 + static_cast<float>((hash >> 10) % 20);
        const Vec2 fall{-0.2f * length, length};
        Shapes::Segment(out, at, at + fall, 2, color.WithAlpha(0.08f * alpha));
        if ((hash >> 16) % 4 == 0) {
            const float glint = 0.5f + 0.5f * Wave(now, 3.1, k);
            Shapes::Circle(out, at + fall, 3, color.WithAlpha((0.05f + 0.1f * glint) * alpha));
        }
    });
}

// Fine stone dust drifting sideways in the warm air, rising a little; every third a soft haze.
void Dust(DrawList& out, const WorldView& view, double now, Color color, float alpha) {
    ForEachMote(view, now, 0.6f, 10, [&](int k, Vec2 at, unsigned hash) {
        const float width = Engine::Screen::kWidth + 80;
        const float x =
            std::fmod(at.x + static_cast<float>(now) * (14 + static_cast<float>(hash % 11)), width);
        const Vec2 place{x - 40, at.y + 10 * Wave(now, 0.7, k)};
        const float size = 1.5f + static_cast<float>((hash >> 10) % 4) * 0.8f;
        Shapes::Circle(out, place, size, color.WithAlpha(0.12f * alpha));
        if (k % 3 == 0) Shapes::Circle(out, place, size * 7, color.WithAlpha(0.025f * alpha));
    });
}

// A few soft clouds of three puffs sailing sideways, a streak of wind under each.
void Clouds(DrawList& out, const WorldView& view, double now, Color color, float alpha) {
    ForEachMote(
        view, now, 2.4f, 0,
        [&](int, Vec2 at, unsigned hash) {
            const float radius = 30 + static_cast<float>((hash >> 10) % 24);
            const float width = Engine::Screen::kWidth + 8 * radius;
            const float speed = 12 + static_cast<float>((hash >> 16) % 12);
            const float x = std::fmod(at.x + static_cast<float>(now) * speed, width) - 4 * radius;
            const Color puff = color.WithAlpha(0.045f * alpha);
            Shapes::Circle(out, {x, at.y}, radius, puff);
            Shapes::Circle(out, {x - radius * 0.9f, at.y + radius * 0.3f}, radius * 0.65f, puff);
            Shapes::Circle(out, {x + radius * 0.95f, at.y + radius * 0.25f}, radius * 0.7f, puff);
            const float streak = radius * 2.5f;
            Shapes::Segment(out, {x - streak + 0.6f * radius, at.y + radius * 1.4f},
                            {x + streak, at.y + radius * 1.4f}, 2, color.WithAlpha(0.06f * alpha));
        },
        80);
}

// Fireflies wandering in the dark, each glowing up and out on its own slow beat.
void Fireflies(DrawList& out, const WorldView& view, double now, Color color, float alpha) {
    ForEachMote(view, now, 1.1f, 0, [&](int k, Vec2 at, unsigned hash) {
        const Vec2 place = at + Vec2{34 * Wave(now, 0.31, k), 26 * Wave(now, 0.43, k + 3)};
        const float glow = 0.5f + 0.5f * Wave(now, 0.9 + 0.1 * ((hash >> 12) % 5), k + 1);
        const float size = 2.5f + static_cast<float>((hash >> 10) % 3);
        Shapes::Circle(out, place, size * 4, color.WithAlpha(0.04f * glow * alpha));
        Shapes::Circle(out, place, size, color.WithAlpha((0.03f + 0.15f * glow) * alpha));
    });
}

// Slow curtains of light waving across a starry polar night, each one shape whose lower part fades out;
// the bands take the motif's colour and the accent in turn.
void Aurora(DrawList& out, const WorldView& view, double now, Color color, Color second, float alpha) {
    constexpr int kColumns = 12;
    constexpr float kHeight = 150, kSwing = 60;
    constexpr float kBleed = ChapterBackdrop::kBleed;
    Stars(out, view, now, Color::White(), alpha * 0.8f);
    ForEachMote(
        view, now, 5.0f, 0,
        [&](int k, Vec2 at, unsigned hash) {
            const Color tint = k % 2 ? second : color;
            const float step = (Engine::Screen::kWidth + 2 * kBleed) / kColumns;
            std::vector<Vec2> outline(2 * (kColumns + 1));
            for (int column = 0; column <= kColumns; ++column) {
                const float x = -kBleed + static_cast<float>(column) * step + view.shake().x;
                const double wave = now * 0.25 + x * 0.004 + static_cast<double>(hash % 628) / 100;
                const Vec2 top{x, at.y + kSwing * static_cast<float>(std::sin(wave))};
                outline[static_cast<std::size_t>(column)] = top;
                outline[outline.size() - 1 - static_cast<std::size_t>(column)] = top + Vec2{0, kHeight};
            }
            Shapes::Polygon(out, std::move(outline),
                            Fill::Vertical(tint.WithAlpha(0.10f * alpha), tint.WithAlpha(0)));
        },
        kHeight + kSwing);
}

}  // namespace

const Chapter& ChapterBackdrop::Fallback() {
    static const Chapter chapter = [] {
        Chapter dusk;
        dusk.name = "Dusk";
        dusk.skyTop = WorldPalette::kSkyTop;
        dusk.skyBottom = WorldPalette::kSkyBottom;
        dusk.deepTop = WorldPalette::kDeepTop;
        dusk.deepBottom = WorldPalette::kDeepBottom;
        dusk.motifColor = Color::White();
        dusk.way = Color::White();
        dusk.accent = WorldPalette::kPrimary;
        return dusk;
    }();
    return chapter;
}

void ChapterBackdrop::Paint(DrawList& out, const WorldView& view, double now, const Chapter& chapter,
                            float alpha, bool withWay) {
    const float height = view.frameHeight();
    // The colours drift slowly with depth so going down is felt, and come back every 120 units.
    const float depth = std::max(0.0f, -view.cameraY());
    const float drift = 0.5f - 0.5f * std::cos(depth * 2 * Engine::kPi / 120);
    ShapeCommand sky;
    sky.bounds = {-kBleed, -kBleed, Engine::Screen::kWidth + 2 * kBleed, height + 2 * kBleed};
    sky.fill = Fill::Vertical(Color::Lerp(chapter.skyTop, chapter.deepTop, drift).WithAlpha(alpha),
                              Color::Lerp(chapter.skyBottom, chapter.deepBottom, drift).WithAlpha(alpha));
    out.Add(std::move(sky));

    const Color motif = chapter.motifColor;
    switch (chapter.motif) {
        case ChapterMotif::Stars:
            Stars(out, view, now, motif, alpha);
            break;
        case ChapterMotif::Bubbles:
            Bubbles(out, view, now, motif, alpha);
            break;
        case ChapterMotif::Sparks:
            Sparks(out, view, now, motif, alpha);
            break;
        case ChapterMotif::Snow:
            Snow(out, view, now, motif, alpha);
            break;
        case ChapterMotif::Leaves:
            Leaves(out, view, now, motif, alpha);
            break;
        case ChapterMotif::Rain:
            Rain(out, view, now, motif, alpha);
            break;
        case ChapterMotif::Dust:
            Dust(out, view, now, motif, alpha);
            break;
        case ChapterMotif::Clouds:
            Clouds(out, view, now, motif, alpha);
            break;
        case ChapterMotif::Fireflies:
            Fireflies(out, view, now, motif, alpha);
            break;
        case ChapterMotif::Aurora:
            Aurora(out, view, now, motif, chapter.accent, alpha);
            break;
    }

    if (!withWay) return;
    // The ball's way: a faint lighter column down the middle.
    ShapeCommand way;
    way.bounds = {Engine::Screen::kWidth / 2 - 70 + view.shake().x, -kBleed, 140, height + 2 * kBleed};
    way.fill = Fill::Vertical(chapter.way.WithAlpha(0.02f * alpha), chapter.way.WithAlpha(0.07f * alpha));
    out.Add(std::move(way));
}

void ChapterBackdrop::AppendTo(DrawList& out, const WorldView& view, double now) {
    if (!book_) book_ = Gameplay::ChapterBook::Registered();
    if (book_)
        if (const Chapter* chapter = Gameplay::ChapterBook::OfSceneStage(*book_, stage_);
            chapter && chapter != shown_) {
            // The first chapter seen shows at once; later ones fade in over the last.
            previous_ = shown_;
            shown_ = chapter;
            changedAt_ = now;
        }
    const Chapter& current = shown_ ? *shown_ : Fallback();
    const double since = now - changedAt_;
    if (previous_ && since < kFadeSeconds) {
        Paint(out, view, now, *previous_, 1, false);
        Paint(out, view, now, current, static_cast<float>(since / kFadeSeconds));
    } else {
        Paint(out, view, now, current, 1);
    }
}

}  // namespace Gravlo::Render
