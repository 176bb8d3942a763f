/*
 * Copies draw commands into another list with their geometry or alpha changed, and finds where the
 * last full cover of a frame lies. AppendScaled leaves clip commands out, while AppendFaded
 * carries them over so that pushes and pops stay paired as in the range it copies. An index from
 * LastCover suits AppendFaded as its start: it lies outside any clip, so the copy begins with none
 * open.
 */
#include "game/render/DrawListCopy.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

namespace Gravlo::Render::DrawListCopy {

namespace {

using Engine::Vec2;
using Engine::Render::Color;
using Engine::Render::DrawCommand;
using Engine::Render::Rect;
using Engine::Render::ShapeCommand;
using Engine::Render::ShapeKind;
using Engine::Render::TextCommand;

// Multiplies the alpha the colour already has: 0.5 faded by 0.5 gives 0.25, and a fully
// transparent outline stays invisible.
Color Faded(Color color, float alpha) {
    return color.WithAlpha(color.a * alpha);
}

}  // namespace

void AppendScaled(Engine::Render::DrawList& out, const Engine::Render::DrawList& from, Vec2 pivot,
                  Vec2 scale) {
    // The pivot itself stays put and distances from it are scaled: with pivot x 100 and scale 0.5,
    // x 140 moves to 120.
    const auto at = [&](Vec2 p) {
        return Vec2{pivot.x + (p.x - pivot.x) * scale.x, pivot.y + (p.y - pivot.y) * scale.y};
    };
    // A negative scale swaps the corners, so they are sorted again to keep width and height
    // positive. Scaling x by -1 about 0 turns 10..30 into x -30 with width 20.
    const auto rect = [&](const Rect& r) {
        const Vec2 a = at({r.x, r.y}), b = at({r.xMax(), r.yMax()});
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    // Radii, outlines and text sizes have a single number for both axes, so they take the
    // geometric mean of the two scales: (2, 0.5) leaves them unchanged and (1, 0.25) halves them.
    // The absolute value keeps the root defined when one axis is mirrored.
    const float lengths = std::sqrt(std::abs(scale.x * scale.y));
    for (const DrawCommand& command : from) {
        if (const auto* shape = std::get_if<ShapeCommand>(&command)) {
            ShapeCommand copy = *shape;
            copy.bounds = rect(shape->bounds);
            for (Vec2& point : copy.points) point = at(point);
            copy.cornerRadius *= lengths;
            copy.outlineThickness *= lengths;
            out.Add(std::move(copy));
        } else if (const auto* text = std::get_if<TextCommand>(&command)) {
            TextCommand copy = *text;
            copy.bounds = rect(text->bounds);
            copy.size *= lengths;
            out.Add(std::move(copy));
        }
    }
}

void AppendFaded(Engine::Render::DrawList& out, const Engine::Render::DrawList& from, std::size_t first,
                 float alpha) {
    // The two lists must be different objects: the size is read on each pass, so appending to the
    // list being read would never end.
    for (std::size_t i = first; i < from.size(); ++i) {
        std::visit(
            [&](const auto& command) {
                using Command = std::decay_t<decltype(command)>;
                if constexpr (std::is_same_v<Command, ShapeCommand>) {
                    ShapeCommand copy = command;
                    copy.fill = {Faded(command.fill.top, alpha), Faded(command.fill.bottom, alpha)};
                    copy.outlineColor = Faded(command.outlineColor, alpha);
                    out.Add(std::move(copy));
                } else if constexpr (std::is_same_v<Command, TextCommand>) {
                    TextCommand copy = command;
                    copy.color = Faded(command.color, alpha);
                    copy.shadowColor = Faded(command.shadowColor, alpha);
                    out.Add(std::move(copy));
                } else if constexpr (std::is_same_v<Command, Engine::Render::ClipPushCommand>) {
                    out.PushClip(command.rect);
                } else {
                    // Whatever is not a shape, text or clip push lands here, so a new command type
                    // needs its own branch above.
                    out.PopClip();
                }
            },
            from[i]);
    }
}

std::optional<std::size_t> LastCover(const Engine::Render::DrawList& list, const Rect& frame) {
    std::optional<std::size_t> cover;
    int clips = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& command = list[i];
        if (std::holds_alternative<Engine::Render::ClipPushCommand>(command)) ++clips;
        if (std::holds_alternative<Engine::Render::ClipPopCommand>(command)) --clips;
        const auto* shape = std::get_if<ShapeCommand>(&command);
        // A rectangle under an open clip may be cut smaller than its bounds, so it cannot count as
        // a cover.
        if (!shape || clips != 0 || shape->kind != ShapeKind::Rect) continue;
        const Rect& b = shape->bounds;
        const bool covers =
            b.x <= frame.x && b.y <= frame.y && b.xMax() >= frame.xMax() && b.yMax() >= frame.yMax();
        // Both ends of the fill must be opaque, or earlier commands would show through part of the
        // gradient. Later matches overwrite earlier ones: covers at 2 and 7 give 7.
        if (covers && shape->fill.top.a >= 1 && shape->fill.bottom.a >= 1) cover = i;
    }
    return cover;
}

}  // namespace Gravlo::Render::DrawListCopy
