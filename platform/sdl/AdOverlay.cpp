/*
 * Draws the cover laid over the whole frame while a full-screen video plays, and turns a tap on
 * its button into a skip. Current says whether there is a playback worth showing, Build turns that
 * playback into draw commands, and the pointer methods follow one press from down to up. Build
 * reads the heading, art and hints from Engine::FullScreenVideo on each call, so the press flag is
 * the only state kept here.
 */
#include "platform/sdl/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"

namespace Platform::Sdl {

namespace {

using Engine::Vec2;
using Engine::Render::Color;
using Engine::Render::Fill;
using Engine::Render::Rect;
using Engine::Render::ShapeCommand;
using Engine::Render::ShapeKind;
using Engine::Render::TextCommand;

constexpr float kWidth = Engine::Screen::kWidth;
constexpr Color kCoverTop = Color::FromRgb(0x0B0E24);
constexpr Color kCoverBottom = Color::FromRgb(0x1E1646);
constexpr Color kText = Color::White();
constexpr Color kSecondaryText = Color::FromRgb(0xC9D1FF);
constexpr Color kNeutral = Color::FromRgb(0x2A3160);
constexpr Color kGold = Color::FromRgb(0xFFD23F);
constexpr Color kTrack = Color::FromRgb(0xC9D1FF, 0.18f);

// Positions are fixed and share one column: the picture ends at 420 + 495 = 915, the dial spans
// 1070 to 1370 and the bar starts at 1500. Moving one means checking its neighbours and the hint
// lines placed in Build.
constexpr Rect kAdBadge{48, 93, 120, 64};
constexpr Vec2 kDialCentre{kWidth / 2, 1220};
constexpr float kDialRadius = 150;
constexpr float kDialBand = 22;
constexpr Rect kBar{100, 1500, 880, 18};

ShapeCommand Shape(ShapeKind kind, Rect bounds, Fill fill, float cornerRadius = 0) {
    ShapeCommand shape;
    shape.kind = kind;
    shape.bounds = bounds;
    shape.fill = fill;
    shape.cornerRadius = cornerRadius;
    return shape;
}

TextCommand Label(std::string text, Rect bounds, float size, Color color) {
    TextCommand label;
    label.text = std::move(text);
    label.bounds = bounds;
    label.size = size;
    label.color = color;
    label.shadow = true;
    label.shadowColor = Color::Black().WithAlpha(0.45f);
    label.shadowOffset = {0, 5};
    return label;
}

// The part of the dial still to play: a band from twelve o'clock, clockwise, shrinking as time
// runs (a polygon: outer edge forwards, inner edge back).
void AddRemainingArc(float fraction, Engine::Render::DrawList& out) {
    if (fraction <= 0) return;
    // A full turn would put the last point on top of the first, so the sweep stops just short of
    // it.
    const float sweep = std::min(fraction, 0.999f) * 2 * Engine::kPi;
    // The step count follows the sweep, so segments stay about equally long: a fraction of 0.5
    // gives 32 steps and 66 points. At least two steps keep the last sliver a real shape.
    const int steps = std::max(2, static_cast<int>(std::ceil(fraction * 64)));
    ShapeCommand arc =
        Shape(ShapeKind::Polygon,
              {kDialCentre.x - kDialRadius, kDialCentre.y - kDialRadius, 2 * kDialRadius, 2 * kDialRadius},
              Fill::Solid(kGold));
    const auto at = [&](float radius, int step) {
        // With y growing downwards, -pi/2 is twelve o'clock and a growing angle runs clockwise; at
        // a fraction of 0.5 the last step lands on +pi/2, six o'clock.
        const float angle = -Engine::kPi / 2 + sweep * static_cast<float>(step) / static_cast<float>(steps);
        return Vec2{kDialCentre.x + radius * std::cos(angle), kDialCentre.y + radius * std::sin(angle)};
    };
    for (int step = 0; step <= steps; ++step) arc.points.push_back(at(kDialRadius, step));
    // The inner edge, at radius 150 - 22 = 128, is walked backwards so the outline closes without
    // crossing itself.
    for (int step = steps; step >= 0; --step) arc.points.push_back(at(kDialRadius - kDialBand, step));
    out.Add(std::move(arc));
}

// The picture without art of the game's: a plain panel with a play mark.
void AddPlainPicture(const Rect& frame, Engine::Render::DrawList& out) {
    out.Add(Shape(ShapeKind::RoundedRect, frame, Fill::Solid(kNeutral), 36));
    const Vec2 c = frame.center();
    out.Add(Shape(ShapeKind::Ellipse, {c.x - 110, c.y - 110, 220, 220},
                  Fill::Solid(Color::White().WithAlpha(0.18f))));
    // The tip reaches 70 to the right and the back edge 40 to the left, which puts the triangle's
    // centroid about 3 pixels from the circle's centre.
    ShapeCommand play = Shape(ShapeKind::Polygon, {c.x - 40, c.y - 60, 110, 120}, Fill::Solid(kText));
    play.points = {{c.x - 40, c.y - 60}, {c.x + 70, c.y}, {c.x - 40, c.y + 60}};
    out.Add(std::move(play));
}

// The game's art stays inside the picture, whatever it draws; art that throws is logged and leaves
// the clips balanced, so the rest of the cover still shows.
void AddPicture(const Engine::FullScreenVideo::Cover& cover, Engine::Render::DrawList& out) {
    constexpr Rect kFrame = AdOverlay::kPicture;
    if (cover.art) {
        // The depth is taken before the frame's own clip goes on, so the loop below removes that
        // clip along with any the art left open.
        const std::size_t clips = out.openClips();
        out.PushClip(kFrame);
        Engine::Runtime::Guard([&] { cover.art(kFrame, out); });
        while (out.openClips() > clips) out.PopClip();
    } else {
        AddPlainPicture(kFrame, out);
    }
    // The caption is added after the clips are gone and after the art, over the picture's lower
    // part: from 915 - 110 = 805 down to 895.
    if (!cover.caption.empty())
        out.Add(Label(cover.caption, {kFrame.x, kFrame.yMax() - 110, kFrame.width, 90}, 56, kText));
}

}  // namespace

std::optional<AdOverlay::Playback> AdOverlay::Current() {
    const auto playback = Engine::FullScreenVideo::playback();
    if (!playback || playback->totalSeconds <= 0) return std::nullopt;
    return playback;
}

int AdOverlay::SecondsShown(const Playback& playback) {
    // The tiny subtraction absorbs rounding error: 5.0000001 seconds left reads 5, not 6, while
    // 4.2 still reads 5. A negative remainder counts as 0.
    return static_cast<int>(std::ceil(std::max(0.0, playback.remainingSeconds) - 1e-6));
}

void AdOverlay::Build(const Playback& playback, Engine::Render::DrawList& out) {
    // The share still to play, 1 at the start and 0 at the end. The length is checked again
    // because Build is public and may be given a playback that did not come from Current.
    const float left =
        playback.totalSeconds > 0
            ? static_cast<float>(std::clamp(playback.remainingSeconds / playback.totalSeconds, 0.0, 1.0))
            : 0.0f;
    out.Add(Shape(ShapeKind::Rect, Engine::Screen::rect(), Fill::Vertical(kCoverTop, kCoverBottom)));

    out.Add(Shape(ShapeKind::RoundedRect, kAdBadge, Fill::Solid(kGold), 16));
    out.Add(Label("AD", kAdBadge, 40, kNeutral));

    ShapeCommand skip = Shape(ShapeKind::RoundedRect, kSkipButton,
                              Fill::Vertical(Color::Lerp(kNeutral, kText, 0.18f), kNeutral), 24);
    skip.outlineColor = kSecondaryText.WithAlpha(0.5f);
    skip.outlineThickness = 4;
    out.Add(std::move(skip));
    out.Add(Label("SKIP", kSkipButton, 56, kText));

    const Engine::FullScreenVideo::Cover& cover = Engine::FullScreenVideo::cover();
    if (!cover.heading.empty()) out.Add(Label(cover.heading, {0, 250, kWidth, 120}, 72, kText));
    AddPicture(cover, out);

    ShapeCommand dial =
        Shape(ShapeKind::Ellipse,
              {kDialCentre.x - kDialRadius, kDialCentre.y - kDialRadius, 2 * kDialRadius, 2 * kDialRadius},
              Fill::Solid(kNeutral.WithAlpha(0.6f)));
    dial.outlineColor = kTrack;
    dial.outlineThickness = kDialBand;
    out.Add(std::move(dial));
    // The arc goes over the dial's track, which has the same band width, and the number is added
    // after both.
    AddRemainingArc(left, out);
    out.Add(
        Label(std::to_string(SecondsShown(playback)),
              {kDialCentre.x - kDialRadius, kDialCentre.y - kDialRadius, 2 * kDialRadius, 2 * kDialRadius},
              120, kText));

    out.Add(Shape(ShapeKind::RoundedRect, kBar, Fill::Solid(kTrack), kBar.height / 2));
    // Nothing is filled at the very start. After that the fill is at least as wide as the bar is
    // high, so its round ends fit: 0.75 left gives 880 * 0.25 = 220, while 0.99 left gives 8.8,
    // raised to 18.
    if (left < 1) {
        const Rect watched{kBar.x, kBar.y, std::max(kBar.height, kBar.width * (1 - left)), kBar.height};
        out.Add(Shape(ShapeKind::RoundedRect, watched, Fill::Solid(kGold), kBar.height / 2));
    }
    if (!cover.watchHint.empty()) out.Add(Label(cover.watchHint, {0, 1560, kWidth, 80}, 44, kSecondaryText));
    if (!cover.skipHint.empty())
        out.Add(Label(cover.skipHint, {0, 1640, kWidth, 70}, 36, kSecondaryText.WithAlpha(0.7f)));
}

void AdOverlay::PointerDown(Engine::Vec2 at) {
    // Each press overwrites the flag, so one that starts elsewhere and slides onto the button does
    // not skip.
    skipPressed_ = kSkipButton.Contains(at);
}

void AdOverlay::PointerUp(Engine::Vec2 at) {
    const bool skip = skipPressed_ && kSkipButton.Contains(at);
    // The press is used up before Skip runs, so one press can skip at most once.
    skipPressed_ = false;
    if (skip) Skip();
}

void AdOverlay::Skip() {
    Engine::Runtime::Guard([] { Engine::FullScreenVideo::Skip(); });
}

}  // namespace Platform::Sdl
