#include "game/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Collider.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/render/Color.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/BreakableObstacle.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/StageObstacle.h"
#include "game/gameplay/StageStar.h"
#include "game/skins/SkinAppearance.h"

namespace Gravlo::Render {

namespace {

using Engine::Vec2;
using Engine::Vec3;
using Engine::Render::Color;
using Engine::Render::DrawList;
using Engine::Render::Fill;
using Engine::Render::ShapeCommand;
using Engine::Render::ShapeKind;

constexpr float kPi = std::numbers::pi_v<float>;

namespace Palette {
constexpr Color kSkyTop = Color::FromRgb(0x141A3A);
constexpr Color kSkyBottom = Color::FromRgb(0x3A2A6B);
constexpr Color kDeepTop = Color::FromRgb(0x0E2A4D);  // where the drift goes as the ball sinks
constexpr Color kDeepBottom = Color::FromRgb(0x5A2466);
constexpr Color kHazard = Color::FromRgb(0xFF4D5E);
constexpr Color kHazardRim = Color::FromRgb(0xB3283A);
constexpr Color kBreakable = Color::FromRgb(0xFFB347);
constexpr Color kBreakableRim = Color::FromRgb(0xC7801F);
constexpr Color kCrack = Color::FromRgb(0x7A4A12);
constexpr Color kStar = Color::FromRgb(0xFFD23F);
constexpr Color kStarRim = Color::FromRgb(0xE09A00);
constexpr Color kEnd = Color::FromRgb(0x3DDC97);
constexpr Color kEndRim = Color::FromRgb(0x1F9E68);
constexpr Color kCheckerDark = Color::FromRgb(0x1B3A40);
}  // namespace Palette

ShapeCommand Bounded(ShapeKind kind, std::vector<Vec2> points, Fill fill) {
    ShapeCommand shape;
    shape.kind = kind;
    shape.fill = fill;
    float left = points.front().x, right = left, top = points.front().y, bottom = top;
    for (const Vec2& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    shape.bounds = {left, top, right - left, bottom - top};
    shape.points = std::move(points);
    return shape;
}

void Polygon(DrawList& out, std::vector<Vec2> points, Fill fill, Color rim = Color::Clear(),
             float rimWidth = 0) {
    ShapeCommand shape = Bounded(ShapeKind::Polygon, std::move(points), fill);
    shape.outlineColor = rim;
    shape.outlineThickness = rimWidth;
    out.Add(std::move(shape));
}

void Circle(DrawList& out, Vec2 center, float radius, Color color) {
    if (radius <= 0 || color.a <= 0) return;
    ShapeCommand shape;
    shape.kind = ShapeKind::Ellipse;
    shape.bounds = {center.x - radius, center.y - radius, radius * 2, radius * 2};
    shape.fill = Fill::Solid(color);
    out.Add(std::move(shape));
}

// A straight stroke of `width` pixels from a to b.
void Segment(DrawList& out, Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 1e-3f) return;
    const Vec2 n{-d.y / length * width * 0.5f, d.x / length * width * 0.5f};
    Polygon(out, {a + n, b + n, b - n, a - n}, Fill::Solid(color));
}

// A box collider seen from the camera: its centre and its two in-plane half axes, in pixels.
struct ScreenBox {
    Vec2 center;
    Vec2 halfX;
    Vec2 halfY;

    Vec2 At(float u, float v) const { return center + halfX * u + halfY * v; }
    std::vector<Vec2> Corners() const { return {At(-1, 1), At(1, 1), At(1, -1), At(-1, -1)}; }
    float width() const { return 2 * std::sqrt(halfX.x * halfX.x + halfX.y * halfX.y); }
    float height() const { return 2 * std::sqrt(halfY.x * halfY.x + halfY.y * halfY.y); }
};

ScreenBox ToScreen(const Engine::Collider::Shape& shape, const WorldView& view) {
    const Vec2 center = view.ToScreen(shape.centre);
    auto axis = [&](const Vec3& direction, float half) {
        return view.ToScreen(shape.centre + direction * half) - center;
    };
    if (shape.kind == Engine::Collider::Shape::Kind::Sphere) {
        const float r = view.ToPixels(shape.radius);
        return {center, {r, 0}, {0, -r}};
    }
    return {center, axis(shape.axes[0], shape.halfExtents.x), axis(shape.axes[1], shape.halfExtents.y)};
}

std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * kPi / 5;
        const float radius = i % 2 ? inner : outer;
        points.push_back({center.x + std::sin(angle) * radius, center.y - std::cos(angle) * radius});
    }
    return points;
}

void DrawBackground(DrawList& out, const WorldView& view, double now) {
    // The colours drift slowly with depth so going down is felt, and come back every 120 units.
    const float depth = std::max(0.0f, -view.cameraY());
    const float drift = 0.5f - 0.5f * std::cos(depth * 2 * kPi / 120);
    ShapeCommand sky;
    sky.bounds = {0, 0, 1080, 1920};
    sky.fill = Fill::Vertical(Color::Lerp(Palette::kSkyTop, Palette::kDeepTop, drift),
                              Color::Lerp(Palette::kSkyBottom, Palette::kDeepBottom, drift));
    out.Add(std::move(sky));

    // Specks of dust further back (they move at half the camera's pace), so sinking shows even
    // where the stage is empty.
    constexpr float kParallax = 0.5f, kSpacing = 1.3f;
    const float backY = view.cameraY() * kParallax;
    const int first = static_cast<int>(std::floor((backY - 12) / kSpacing));
    for (int k = first; k < first + 20; ++k) {
        const auto hash = static_cast<unsigned>(k * 2654435761u);
        const float x = static_cast<float>(hash % 1000) / 1000.0f * 1080;
        const float y =
            WorldView::kAnchorY + (backY - static_cast<float>(k) * kSpacing) * WorldView::kPixelsPerUnit;
        const float size = 2.5f + static_cast<float>((hash >> 10) % 5);
        const float twinkle = 0.06f + 0.04f * static_cast<float>(std::sin(now * 1.7 + k));
        Circle(out, {x, y}, size, Color::White().WithAlpha(twinkle));
    }

    // The ball's way: a faint lighter column down the middle.
    ShapeCommand way;
    way.bounds = {540 - 70, 0, 140, 1920};
    way.fill = Fill::Vertical(Color::White().WithAlpha(0.02f), Color::White().WithAlpha(0.07f));
    out.Add(std::move(way));
}

void DrawPath(DrawList& out, const Gameplay::MovingObstacle& moving, const WorldView& view) {
    if (!moving.pointStart || !moving.pointOver) return;
    const Vec2 from = view.ToScreen(moving.pointStart->position()),
               to = view.ToScreen(moving.pointOver->position());
    const Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const int dots = std::max(1, static_cast<int>(length / 22));
    for (int i = 0; i <= dots; ++i)
        Circle(out, from + d * (static_cast<float>(i) / static_cast<float>(dots)), 4,
               Palette::kHazard.WithAlpha(0.45f));
    Circle(out, from, 8, Palette::kHazard.WithAlpha(0.3f));
    Circle(out, to, 8, Palette::kHazard.WithAlpha(0.3f));
}

void DrawHazard(DrawList& out, const ScreenBox& box) {
    Polygon(out, box.Corners(),
            Fill::Vertical(Color::Lerp(Palette::kHazard, Color::White(), 0.12f), Palette::kHazard),
            Palette::kHazardRim, 6);
}

void DrawBreakable(DrawList& out, const ScreenBox& box) {
    Polygon(out, box.Corners(),
            Fill::Vertical(Color::Lerp(Palette::kBreakable, Color::White(), 0.15f), Palette::kBreakable),
            Palette::kBreakableRim, 6);
    // Cracks in the box's own coordinates, so they turn and stretch with it.
    const Vec2 a = box.At(-0.05f, 0.9f), b = box.At(0.08f, 0.15f), c = box.At(-0.12f, -0.35f),
               d = box.At(0.04f, -0.9f);
    const Vec2 e = box.At(0.45f, -0.2f), f = box.At(0.62f, 0.55f), g = box.At(-0.5f, 0.3f);
    for (const auto& [from, to] : {std::pair{a, b}, {b, c}, {c, d}, {b, e}, {e, f}, {c, g}})
        Segment(out, from, to, 4, Palette::kCrack);
}

void DrawStar(DrawList& out, const ScreenBox& box, double now) {
    const float pulse = 1.0f + 0.08f * static_cast<float>(std::sin(now * 4.0));
    const float outer = std::min(box.width(), box.height()) * 0.62f * pulse;
    Circle(out, box.center, outer * 1.35f, Color::FromRgb(0xFFE680).WithAlpha(0.10f));
    Circle(out, box.center, outer * 1.1f, Color::FromRgb(0xFFE680).WithAlpha(0.10f));
    Polygon(out, StarPoints(box.center, outer, outer * 0.45f),
            Fill::Vertical(Color::FromRgb(0xFFE680), Palette::kStar), Palette::kStarRim, 4);
}

void DrawEnd(DrawList& out, const ScreenBox& box) {
    Polygon(out, box.Corners(), Fill::Solid(Palette::kEnd), Palette::kEndRim, 6);
    // A checker strip along the band's middle: two rows of squares.
    const int columns = std::max(2, static_cast<int>(std::lround(box.width() / (box.height() * 0.25f))));
    const float du = 2.0f / static_cast<float>(columns);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < columns; ++column) {
            const float u0 = -1 + du * static_cast<float>(column), v0 = row == 0 ? 0.0f : -0.5f;
            const Color color = (row + column) % 2 ? Color::White() : Palette::kCheckerDark;
            Polygon(out,
                    {box.At(u0, v0 + 0.5f), box.At(u0 + du, v0 + 0.5f), box.At(u0 + du, v0), box.At(u0, v0)},
                    Fill::Solid(color));
        }
}

// Gold sparkles flying out and fading where a star was collected.
void DrawSparkle(DrawList& out, Vec2 center, double age) {
    constexpr double kSeconds = 0.5;
    if (age > kSeconds) return;
    const auto t = static_cast<float>(age / kSeconds);
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * 2 * kPi / 10 + 0.3f;
        const float distance = 20 + 90 * (1 - (1 - t) * (1 - t));
        const Vec2 at = center + Vec2{std::cos(angle), std::sin(angle)} * distance;
        Circle(out, at, 11 * (1 - t) + 3, Palette::kStar.WithAlpha(1 - t));
        Circle(out, at, 5 * (1 - t) + 1, Color::White().WithAlpha(1 - t));
    }
}

// Amber shards flying apart and falling where a breakable broke.
void DrawShards(DrawList& out, Vec2 center, double age) {
    constexpr double kSeconds = 0.7;
    if (age > kSeconds) return;
    const auto t = static_cast<float>(age / kSeconds);
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 2 * kPi / 8 + 0.4f;
        const Vec2 direction{std::cos(angle), std::sin(angle) * 0.6f};
        const Vec2 at = center + direction * (160 * t) + Vec2{0, 260 * t * t};
        const float spin = angle + t * 7, size = 22 - 8 * t;
        std::vector<Vec2> shard;
        for (int k = 0; k < 3; ++k) {
            const float corner = spin + static_cast<float>(k) * 2.1f;
            shard.push_back(at + Vec2{std::cos(corner), std::sin(corner)} * (size * (k == 0 ? 1.3f : 0.8f)));
        }
        Polygon(out, shard, Fill::Solid(Palette::kBreakable.WithAlpha(1 - t * t)));
    }
}

void DrawBall(DrawList& out, const Gameplay::BallObject& ball, const WorldView& view, double failAge) {
    const Engine::Node* body = ball.ballObject.get();
    if (!body || !body->activeInHierarchy()) return;
    const Vec3 position = body->transform().position();
    float radius = 0.4f;
    if (const Engine::Collider* collider = ball.ballCollider.get()) radius = collider->WorldShape().radius;
    const Vec2 center = view.ToScreen(position);
    const float pixels = view.ToPixels(radius);

    if (failAge >= 0) {  // hit: a red flash at the ball
        const float t = std::min(1.0f, static_cast<float>(failAge / 0.5));
        Circle(out, center, pixels * (1.4f + 1.6f * t), Palette::kHazard.WithAlpha(0.55f * (1 - t)));
    }
    Circle(out, center + Vec2{0, pixels * 0.18f}, pixels * 1.08f, Color::Black().WithAlpha(0.25f));
    Skins::SkinLook look;
    if (const Engine::Node* skins = ball.skinContainer.get())
        if (const auto* appearance = skins->GetComponentInChildren<Skins::SkinAppearance>())
            look = appearance->look;
    // It rolls as it sinks: one turn per circumference travelled.
    const float roll = -position.y / radius * 180.0f / kPi;
    look.Emit(out, center, pixels, roll);
}

template <class T>
std::vector<T*> ActiveInScene() {
    std::vector<T*> found;
    const Engine::Scene& scene = Engine::Scene::Active();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) scene.root(i).GetComponentsInChildren(found);
    std::erase_if(found, [](const T* component) { return !component->isActiveAndEnabled(); });
    return found;
}

}  // namespace

double WorldRenderer::EffectAge(Engine::Node& node, double now) {
    for (const Effect& effect : effects_)
        if (effect.node.get() == &node) return now - effect.startedAt;
    effects_.push_back({Engine::Ref<Engine::Node>(&node), now});
    return 0;
}

void WorldRenderer::AppendTo(DrawList& out) {
    const double now = Engine::Time::unscaledTime();
    // An effect shown again later starts over.
    std::erase_if(effects_,
                  [](const Effect& effect) { return !effect.node || !effect.node->activeInHierarchy(); });

    const Engine::Scene& scene = Engine::Scene::Active();
    const auto* camera = scene.FindFirst<Gameplay::CameraFollow>();
    const WorldView view(camera ? camera->transform().position().y : 0);
    DrawBackground(out, view, now);

    for (const auto* moving : ActiveInScene<Gameplay::MovingObstacle>()) DrawPath(out, *moving, view);

    const auto* ball = scene.FindFirst<Gameplay::BallObject>();
    const Engine::Collider* ballCollider = ball ? ball->ballCollider.get() : nullptr;
    // The end band first, so pieces near it stay on top.
    std::vector<std::pair<const Gameplay::StageObstacleBase*, ScreenBox>> pieces;
    for (const Engine::Collider* collider : ActiveInScene<Engine::Collider>()) {
        if (collider == ballCollider) continue;
        const auto* piece = collider->node().GetComponentInParent<Gameplay::StageObstacleBase>();
        if (!piece) continue;
        const ScreenBox box = ToScreen(collider->WorldShape(), view);
        if (box.center.y < -400 || box.center.y > 2320) continue;  // well off screen
        pieces.emplace_back(piece, box);
    }
    std::stable_partition(pieces.begin(), pieces.end(), [](const auto& entry) {
        return dynamic_cast<const Gameplay::EndOfStage*>(entry.first);
    });
    for (const auto& [piece, box] : pieces) {
        if (dynamic_cast<const Gameplay::EndOfStage*>(piece))
            DrawEnd(out, box);
        else if (dynamic_cast<const Gameplay::StageStar*>(piece))
            DrawStar(out, box, now);
        else if (dynamic_cast<const Gameplay::BreakableObstacle*>(piece))
            DrawBreakable(out, box);
        else
            DrawHazard(out, box);
    }

    for (auto* piece : ActiveInScene<Gameplay::StageObstacleWithFx>()) {
        Engine::Node* fx = piece->fxContainer;
        if (!fx || !fx->activeInHierarchy()) continue;
        const Vec2 at = view.ToScreen(fx->transform().position());
        const double age = EffectAge(*fx, now);
        if (dynamic_cast<const Gameplay::StageStar*>(piece))
            DrawSparkle(out, at, age);
        else
            DrawShards(out, at, age);
    }

    if (ball) {
        Engine::Node* fail = ball->ballFailFx.get();
        const double failAge = fail && fail->activeInHierarchy() ? EffectAge(*fail, now) : -1;
        DrawBall(out, *ball, view, failAge);
    }
}

}  // namespace Gravlo::Render
