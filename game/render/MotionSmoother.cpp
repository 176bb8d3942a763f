/*
 * Turns the poses that physics steps leave behind into poses for drawing. The two step events
 * record the tracked objects' shapes around a step, and a query compares the live shape with the
 * recorded end: a match is answered with a blend, a difference with the live shape itself. A query
 * also starts the tracking, so EndFrame has to come after all of a frame's queries; otherwise it
 * drops tracks that are still about to be used.
 */
#include "game/render/MotionSmoother.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/Time.h"

namespace Gravlo::Render {

namespace {

using Engine::Vec3;
using Shape = Engine::Collider::Shape;

bool Same(const Shape& a, const Shape& b) {
    constexpr float kSlack = 1e-5f;
    const auto near = [](Vec3 x, Vec3 y) { return (x - y).Length() <= kSlack; };
    return a.kind == b.kind && near(a.centre, b.centre) && std::abs(a.radius - b.radius) <= kSlack &&
           near(a.halfExtents, b.halfExtents) && near(a.axes[0], b.axes[0]) && near(a.axes[1], b.axes[1]) &&
           near(a.axes[2], b.axes[2]);
}

Vec3 Direction(Vec3 from, Vec3 to, float t) {
    const Vec3 between = Vec3::Lerp(from, to, t);
    // Opposite axes cancel out halfway: (1, 0, 0) and (-1, 0, 0) at t = 0.5 blend to zero length,
    // which has no direction to normalize, so the end axis stands in.
    return between.Length() > 1e-6f ? between.Normalized() : to;
}

Shape Lerp(const Shape& from, const Shape& to, float t) {
    Shape shape = to;
    shape.centre = Vec3::Lerp(from.centre, to.centre, t);
    shape.radius = from.radius + (to.radius - from.radius) * t;
    shape.halfExtents = Vec3::Lerp(from.halfExtents, to.halfExtents, t);
    for (int i = 0; i < 3; ++i) shape.axes[i] = Direction(from.axes[i], to.axes[i], t);
    return shape;
}

}  // namespace

MotionSmoother::MotionSmoother()
    : stepBegin_(Engine::Runtime::OnFixedStepBegin.Connect([this] { BeginStep(); })),
      stepEnd_(Engine::Runtime::OnFixedStepEnd.Connect([this] { EndStep(); })) {}

Shape MotionSmoother::Track::Now() const {
    if (const Engine::Collider* shaped = collider.get()) return shaped->WorldShape();
    Shape point;
    if (const Engine::Node* placed = node.get()) point.centre = placed->transform().position();
    return point;
}

MotionSmoother::Track& MotionSmoother::Find(const Engine::Node* node, const Engine::Collider* collider) {
    for (Track& track : tracks_)
        if (track.node == node && track.collider == collider) return track;
    Track& track = tracks_.emplace_back();
    track.node = node;
    track.collider = collider;
    return track;
}

Shape MotionSmoother::Smoothed(Track& track) const {
    track.asked = true;
    const Shape now = track.Now();
    // Without a recorded step end there is nothing to blend, and a live shape that differs from it
    // was moved outside the steps, so a blend would pull it back towards a stale place.
    if (!track.stepped || !Same(now, track.after)) return now;
    return Lerp(track.before, track.after, Engine::Time::fixedStepProgress());
}

Vec3 MotionSmoother::PositionOf(const Engine::Node& node) {
    return Smoothed(Find(&node, nullptr)).centre;
}

Shape MotionSmoother::ShapeOf(const Engine::Collider& collider) {
    return Smoothed(Find(nullptr, &collider));
}

void MotionSmoother::EndFrame() {
    std::erase_if(tracks_,
                  [](const Track& track) { return !track.asked || (!track.node && !track.collider); });
    // A track must be asked for again in the next frame to survive its EndFrame.
    for (Track& track : tracks_) track.asked = false;
}

void MotionSmoother::BeginStep() {
    for (Track& track : tracks_)
        if (track.node || track.collider) track.before = track.Now();
}

void MotionSmoother::EndStep() {
    for (Track& track : tracks_) {
        if (!track.node && !track.collider) continue;
        track.after = track.Now();
        track.stepped = true;
    }
}

}  // namespace Gravlo::Render
