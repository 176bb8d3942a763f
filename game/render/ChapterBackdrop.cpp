#include "game/render/ChapterBackdrop.h"

#include <algorithm>
#include <cmath>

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
// place and a hash for its own size and phase.
template <class DrawMote>
void ForEachMote(const WorldView& view, double now, float spacing, float risePixels, DrawMote draw) {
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
        if (y < -40 || y > height + 40) continue;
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

    switch (chapter.motif) {
        case ChapterMotif::Stars:
            Stars(out, view, now, chapter.motifColor, alpha);
            break;
        case ChapterMotif::Bubbles:
            Bubbles(out, view, now, chapter.motifColor, alpha);
            break;
        case ChapterMotif::Sparks:
            Sparks(out, view, now, chapter.motifColor, alpha);
            break;
        case ChapterMotif::Snow:
            Snow(out, view, now, chapter.motifColor, alpha);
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
