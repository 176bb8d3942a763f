/*
 * Builds the frame's picture of the active scene as draw commands, back to front: backdrop, bands
 * and guides, pieces, rotor hubs, ball, effects, then the hit veil. The world pass takes one
 * reading of the unscaled clock and one WorldView, shake included, and hands them down so its
 * layers agree on time and position. Components are looked up afresh each frame; what lasts
 * between frames is the start time of each running effect, the last piece shapes with the won
 * flag, the smoother and the win and hit times. Confetti is a separate pass, so it can be laid
 * over the UI.
 */
#include "game/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/HazardBlinker.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/Rotator.h"
#include "game/gameplay/SpeedBand.h"
#include "game/gameplay/StageObstacleBase.h"
#include "game/gameplay/StageObstacleWithFx.h"
#include "game/gameplay/StageStar.h"
#include "game/render/DrawListCopy.h"
#include "game/render/EffectPainter.h"
#include "game/render/Shapes.h"
#include "game/render/WorldPalette.h"
#include "game/skins/SkinAppearance.h"

namespace Gravlo::Render {

namespace {

using Engine::Vec2;
using Engine::Vec3;
using Engine::Render::Color;
using Engine::Render::DrawList;
using Engine::Render::Fill;
using Engine::Render::ShapeCommand;
namespace Palette = WorldPalette;

namespace Hit {
constexpr double kShakeSeconds = 0.2;
constexpr float kShakePixels = 22;
}  // namespace Hit

namespace Win {
constexpr double kFlashSeconds = 0.9;
constexpr double kFadeSeconds = 0.5;
constexpr float kFadedAlpha = 0.4f;
}  // namespace Win

// Those on active nodes, enabled or not.
template <class T>
std::vector<T*> InScene() {
    std::vector<T*> found;
    const Engine::Scene& scene = Engine::Scene::Active();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) scene.root(i).GetComponentsInChildren(found);
    return found;
}

template <class T>
std::vector<T*> ActiveInScene() {
    std::vector<T*> found = InScene<T>();
    std::erase_if(found, [](const T* component) { return !component->isActiveAndEnabled(); });
    return found;
}

// A decaying rattle of the whole picture.
Vec2 Shake(double sinceHit) {
    // The amplitude falls linearly: 0.1 s after a hit, fade is 0.5 and neither axis moves more
    // than 11 pixels. A negative age means no hit yet. The 1.3 phase makes y start near its full
    // swing while x starts at 0.
    if (sinceHit < 0 || sinceHit >= Hit::kShakeSeconds) return {};
    const auto fade = static_cast<float>(1.0 - sinceHit / Hit::kShakeSeconds);
    constexpr double kTwoPi = 2 * Engine::kPiDouble;
    // Different rates on the two axes so it rattles rather than slides.
    return {Hit::kShakePixels * fade * static_cast<float>(std::sin(sinceHit * kTwoPi * 31)),
            Hit::kShakePixels * fade * static_cast<float>(std::sin(sinceHit * kTwoPi * 23 + 1.3))};
}

// Three quick whitening pulses of the line just crossed.
float EndFlash(double sinceWin) {
    // The sine's absolute value touches zero at 0, 0.3, 0.6 and 0.9 s, so the flash ends without a
    // jump. Its peaks fade under the envelope, from about 0.74 at 0.15 s to about 0.31 at 0.75 s.
    if (sinceWin < 0 || sinceWin >= Win::kFlashSeconds) return 0;
    const double pulse = std::abs(std::sin(sinceWin * Engine::kPiDouble * 3 / Win::kFlashSeconds));
    return static_cast<float>(0.85 * pulse * (1 - sinceWin / (Win::kFlashSeconds * 1.3)));
}

// The ball lands on the line flat and wide, then wobbles back round.
Vec2 Squash(double sinceWin) {
    // Outside the window the result is exactly {1, 1}, which DrawBall compares against to skip the
    // scaling. At 0 s it is {1.3, 0.7}; after about 0.11 s the cosine turns negative and the ball
    // stands tall and narrow. By 1 s the remainder is below 0.001, so the cut does not show.
    if (sinceWin < 0 || sinceWin > 1) return {1, 1};
    const auto amount = static_cast<float>(0.3 * std::exp(-7 * sinceWin) * std::cos(14 * sinceWin));
    return {1 + amount, 1 - amount};
}

// The guide of one turning piece: its arms are the hazards it carries.
PiecePainter::RotorGuide GuideOf(const Gameplay::Rotator& rotor, const WorldView& view) {
    PiecePainter::RotorGuide guide;
    const Vec3 hub = rotor.transform().position();
    guide.hub = view.ToScreen(hub);
    // World angles turn counter-clockwise with y up; on screen y points down.
    guide.turn = Engine::Radians(-rotor.degreesPerSecond);
    // A box's farthest point from the hub is one of its corners, so four distances are enough.
    // Angle and reach are pushed together and must stay paired by index; guide.reach keeps the
    // largest, which DrawPieces uses for culling.
    const auto addArm = [&](const Engine::Collider::Shape& arm) {
        const ScreenBox box = ScreenBox::Of(arm, view);
        float reach = 0;
        for (const Vec2& corner : box.Corners()) {
            const Vec2 d = corner - guide.hub;
            reach = std::max(reach, std::sqrt(d.x * d.x + d.y * d.y));
        }
        const Vec2 middle = box.center - guide.hub;
        guide.armAngles.push_back(std::atan2(middle.y, middle.x));
        guide.armReaches.push_back(reach);
        guide.reach = std::max(guide.reach, reach);
    };
    // Pieces under the rotor that do not end the attempt get no arm. A rotor carrying no such
    // hazard keeps a reach of 0 and empty arm lists.
    std::vector<Gameplay::StageObstacleBase*> pieces;
    rotor.node().GetComponentsInChildren(pieces);
    for (const Gameplay::StageObstacleBase* piece : pieces)
        if (piece->EndsAttempt())
            for (const Engine::Collider::Shape& arm : piece->Shapes()) addArm(arm);
    return guide;
}

}  // namespace

// The first call for a node records the time and returns 0; later calls measure from that record.
// AppendTo drops records of inactive or vanished nodes before drawing, which is what lets a burst
// replay.
double WorldRenderer::EffectAge(Engine::Node& node, double now) {
    for (const Effect& effect : effects_)
        if (effect.node.get() == &node) return now - effect.startedAt;
    effects_.push_back({Engine::Ref<Engine::Node>(&node), now});
    return 0;
}

// Yields one entry per active volume, so a piece with several colliders appears several times. The
// volume's state decides, not whether the piece component is enabled, hence InScene rather than
// ActiveInScene. The stable partition keeps scene order within both groups.
std::vector<WorldRenderer::Piece> WorldRenderer::LivePieces() {
    std::vector<Piece> pieces;
    for (const Gameplay::StageObstacleBase* piece : InScene<Gameplay::StageObstacleBase>())
        for (const Engine::Collider* volume : piece->Volumes())
            if (volume->isActiveAndEnabled()) pieces.push_back({piece->kind(), smoother_.ShapeOf(*volume)});
    // The end band first, so pieces near it stay on top.
    std::stable_partition(pieces.begin(), pieces.end(),
                          [](const Piece& piece) { return piece.kind == PieceKind::End; });
    return pieces;
}

void WorldRenderer::DrawPieces(DrawList& out, const WorldView& view, double now) {
    std::vector<Piece> live = LivePieces();
    // TakeWin reports a win once, so the result is kept in showingWon_. The `!won` test below
    // stops pieces still alive in the winning frame from clearing that flag at once; from the next
    // frame on, any live piece counts as the new stage.
    const bool won = feedback_.TakeWin();
    if (won) showingWon_ = true;
    if (!live.empty() && !won) showingWon_ = false;  // the next stage is built
    // With nothing live, the last shapes survive only while a win is showing; a stage removed
    // without a win disappears immediately.
    if (!live.empty())
        shownPieces_ = std::move(live);
    else if (!showingWon_)
        shownPieces_.clear();

    std::vector<PiecePainter::RotorGuide> guides;
    if (!showingWon_) {
        for (const auto* band : ActiveInScene<Gameplay::SpeedBand>()) {
            const Engine::Transform& at = band->transform();
            // The band's box comes from its node: localScale is the full size, so a scale of 6
            // gives a half extent of 3 and spans 660 pixels.
            Engine::Collider::Shape shape;
            shape.kind = Engine::Collider::Shape::Kind::Box;
            shape.centre = at.position();
            shape.halfExtents = at.localScale() * 0.5f;
            const ScreenBox box = ScreenBox::Of(shape, view);
            if (view.Near(box.center, box.height() / 2 + 40))
                PiecePainter::DrawSpeedBand(out, box, band->factor);
        }
        for (const auto* blinker : ActiveInScene<Gameplay::HazardBlinker>())
            if (blinker->volume && !blinker->isOn())
                PiecePainter::DrawSwitchedOff(out, ScreenBox::Of(blinker->volume->WorldShape(), view),
                                              blinker->Warming());
        // The thread lasts while both the target and the star's collider container are active, and
        // goes as soon as either is switched off.
        for (const auto* star : ActiveInScene<Gameplay::StageStar>())
            if (const Engine::Node* target = star->opens.get(); target && target->activeInHierarchy() &&
                                                                star->colliderContainer &&
                                                                star->colliderContainer->activeInHierarchy())
                PiecePainter::DrawKeyLink(out, view.ToScreen(star->transform().position()),
                                          view.ToScreen(target->transform().position()));
        for (const auto* moving : ActiveInScene<Gameplay::MovingObstacle>())
            if (moving->pointStart && moving->pointOver)
                PiecePainter::DrawPath(out, view.ToScreen(moving->pointStart->position()),
                                       view.ToScreen(moving->pointOver->position()));
        for (const auto* rotor : ActiveInScene<Gameplay::Rotator>()) {
            PiecePainter::RotorGuide guide = GuideOf(*rotor, view);
            // The margin includes the reach because arms can still be in the frame when the hub is
            // outside it. Skipping here drops the hub drawing too.
            if (!view.Near(guide.hub, guide.reach + 40)) continue;
            PiecePainter::DrawRotorGuide(out, guide);
            guides.push_back(std::move(guide));
        }
    }

    // SinceWin keeps counting after the next stage is built; without the flag, that stage would be
    // drawn faded.
    const double sinceWin = showingWon_ ? feedback_.SinceWin(now) : -1;
    // Alpha runs from 1 to 0.4 over half a second: at 0.25 s it is 1 - 0.6 * 0.5 = 0.7. The end
    // band is exempt and flashes at full alpha instead.
    const float faded = sinceWin < 0
                            ? 1.0f
                            : 1.0f - (1.0f - Win::kFadedAlpha) *
                                         static_cast<float>(std::min(1.0, sinceWin / Win::kFadeSeconds));
    for (const Piece& piece : shownPieces_) {
        const ScreenBox box = ScreenBox::Of(piece.shape, view);
        if (!view.Near(box.center, 400)) continue;
        if (piece.kind == PieceKind::End)
            PiecePainter::Draw(out, piece.kind, box, now, 1, EndFlash(sinceWin));
        else
            PiecePainter::Draw(out, piece.kind, box, now, faded);
    }
    // Hubs wait until the pieces are down so that no arm covers them.
    for (const auto& guide : guides) PiecePainter::DrawRotorHub(out, guide);
}

void WorldRenderer::DrawBall(DrawList& out, const WorldView& view, double now) {
    const auto* ball = Engine::Scene::Active().FindFirst<Gameplay::BallObject>();
    const Engine::Node* body = ball ? ball->ballObject.get() : nullptr;
    // Without an active body the hit flash and the win burst are skipped as well, since both are
    // placed from the ball.
    if (!body || !body->activeInHierarchy()) return;
    const Vec3 position = smoother_.PositionOf(*body);
    // Used when the ball has no collider. The radius also divides the roll below, so it must not
    // be zero: at 0.4, sinking about 2.51 units makes one full turn.
    float radius = 0.4f;
    if (const Engine::Collider* collider = ball->ballCollider.get()) radius = collider->WorldShape().radius;
    const Vec2 center = view.ToScreen(position);
    const float pixels = view.ToPixels(radius);

    if (Engine::Node* fail = ball->ballFailFx.get(); fail && fail->activeInHierarchy())
        EffectPainter::HitFlash(out, center, pixels, EffectAge(*fail, now));
    Shapes::Circle(out, center + Vec2{0, pixels * 0.18f}, pixels * 1.08f, Color::Black().WithAlpha(0.25f));
    Skins::SkinLook look;
    if (const Engine::Node* skins = ball->skinContainer.get())
        if (const auto* appearance = skins->GetComponentInChildren<Skins::SkinAppearance>())
            look = appearance->look;
    // It rolls as it sinks: one turn per circumference travelled.
    const float roll = Engine::Degrees(-position.y / radius);
    const double sinceWin = feedback_.SinceWin(now);
    const Vec2 squash = Squash(sinceWin);
    if (squash == Vec2{1, 1}) {
        look.Emit(out, center, pixels, roll);
    } else {
        // The skin goes to a scratch list first so it can be scaled as a whole about the ball's
        // lowest point. That point stays on the line: a 44-pixel ball at {1.3, 0.7} lowers its top
        // from 88 to about 62 pixels above it. The shadow is already in `out` and keeps its shape.
        DrawList skin;
        look.Emit(skin, center, pixels, roll);
        DrawListCopy::AppendScaled(out, skin, center + Vec2{0, pixels}, squash);
    }
    if (sinceWin >= 0) EffectPainter::WinBurst(out, center + Vec2{0, pixels}, sinceWin);
}

void WorldRenderer::DrawEffects(DrawList& out, const WorldView& view, double now) {
    for (auto* piece : ActiveInScene<Gameplay::StageObstacleWithFx>()) {
        Engine::Node* fx = piece->fxContainer;
        if (!fx || !fx->activeInHierarchy()) continue;
        const Vec2 at = view.ToScreen(fx->transform().position());
        const double age = EffectAge(*fx, now);
        if (piece->kind() == PieceKind::Star)
            EffectPainter::Sparkle(out, at, age);
        else
            EffectPainter::Shards(out, at, age);
    }
}

void WorldRenderer::AppendTo(DrawList& out) {
    const double now = Engine::Time::unscaledTime();
    // An effect shown again later starts over.
    std::erase_if(effects_,
                  [](const Effect& effect) { return !effect.node || !effect.node->activeInHierarchy(); });

    // The camera's height goes through the same smoother as the ball and pieces, so they move in
    // step on screen. Without a CameraFollow the view is centred on height 0.
    const auto* camera = Engine::Scene::Active().FindFirst<Gameplay::CameraFollow>();
    const float cameraY = camera ? smoother_.PositionOf(camera->node()).y : 0;
    const double sinceHit = feedback_.SinceHit(now);
    const WorldView view(cameraY, Engine::Screen::height(), Shake(sinceHit));

    backdrop_.AppendTo(out, view, now);
    DrawPieces(out, view, now);
    DrawBall(out, view, now);
    // Over the ball: what breaks flies past it.
    DrawEffects(out, view, now);
    // The veil takes the frame height rather than the view, so the shake does not shift it.
    EffectPainter::HitVeil(out, view.frameHeight(), sinceHit);
    // Must stay after the last smoother query of the frame; the camera, pieces and ball all read
    // from it above.
    smoother_.EndFrame();
}

// Reads the clock itself and uses no WorldView, so the confetti does not shake with the world.
// Before any win the age passed is -1.
void WorldRenderer::AppendOverlayTo(DrawList& out) {
    EffectPainter::Confetti(out, Engine::Screen::height(), feedback_.SinceWin(Engine::Time::unscaledTime()));
}

}  // namespace Gravlo::Render
