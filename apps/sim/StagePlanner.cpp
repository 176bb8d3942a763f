/*
 * Finds when to hold and when to lift so that the ball reaches the end, while the real stage is
 * run through once. The ball's depth is counted in whole physics steps, so all the places it could
 * be after a frame fit in one set of indices. For each frame Find takes the pieces' shapes, runs
 * the frame, marks the depths they touch and moves the set on. When a depth in the set touches the
 * end, Trace walks the kept sets backwards and turns them into one touch flag per frame.
 */
#include "apps/sim/StagePlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Node.h"
#include "engine/Time.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacle.h"

namespace Gravlo::Sim {

namespace {

// Called once per kind of piece with the same list, so the lookup has to add to `into`. A collider
// listed twice only marks the same depths again.
template <class Piece>
void CollectColliders(const Gameplay::StageObject& stage, std::vector<Engine::Collider*>& into) {
    std::vector<Piece*> pieces;
    stage.node().GetComponentsInChildren(pieces);
    for (Piece* piece : pieces) piece->node().GetComponentsInChildren(into);
}

// Measures the offset along each box axis and cuts it to the half extent: 5 along an axis with
// half extent 2 becomes 2. A point inside comes back as itself, at distance 0. The axes must be
// perpendicular and of unit length.
Engine::Vec3 ClosestPointOnBox(const Engine::Collider::Shape& box, Engine::Vec3 point) {
    const Engine::Vec3 offset = point - box.centre;
    const float half[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    Engine::Vec3 closest = box.centre;
    for (int axis = 0; axis < 3; ++axis)
        closest = closest + box.axes[axis] * std::clamp(Engine::Vec3::Dot(offset, box.axes[axis]),
                                                        -half[axis], half[axis]);
    return closest;
}

}  // namespace

// Keeps pointers to the stage's colliders, so the stage must outlive the planner.
StagePlanner::StagePlanner(const Gameplay::StageObject& stage, Ball ball, float margin)
    : ball_(ball), margin_(margin) {
    CollectColliders<Gameplay::StageObstacle>(stage, hazards_);
    CollectColliders<Gameplay::MovingObstacle>(stage, hazards_);
    CollectColliders<Gameplay::EndOfStage>(stage, ends_);
}

StagePlanner::Ball StagePlanner::BallOf(const Gameplay::BallObject& ball) {
    const Engine::Transform& moved = ball.ballObject->transform();
    // The share of the speed covered in one physics step, at most all of it: with a fixed step of
    // 0.02 and smoothing 10 it is 0.2, so a speed of 3 sinks 0.6 a step.
    const float fraction = Engine::Clamp01(Engine::Time::fixedDeltaTime() * ball.smoothing);
    return {moved.position(), moved.up() * -1.0f, ball.speed * fraction,
            ball.ballCollider->WorldShape().radius};
}

// Asked again each frame, since pieces move and can be switched on or off.
std::vector<Engine::Collider::Shape> StagePlanner::ActiveShapes(
    const std::vector<Engine::Collider*>& colliders) const {
    std::vector<Engine::Collider::Shape> shapes;
    for (const Engine::Collider* collider : colliders)
        if (collider->isActiveAndEnabled()) shapes.push_back(collider->WorldShape());
    return shapes;
}

bool StagePlanner::Meets(const Engine::Collider::Shape& shape, std::size_t index, float radius) const {
    const Engine::Vec3 at = ball_.start + ball_.down * (static_cast<float>(index) * ball_.step);
    const Engine::Vec3 nearest =
        shape.kind == Engine::Collider::Shape::Kind::Box ? ClosestPointOnBox(shape, at) : shape.centre;
    // For a box the nearest point is on or in the box, so the ball's radius is the whole reach;
    // for a sphere it is the centre, so the sphere's radius is added.
    const float reach = radius + (shape.kind == Engine::Collider::Shape::Kind::Sphere ? shape.radius : 0);
    const Engine::Vec3 gap = at - nearest;
    // Compares squares, which needs no root; just touching counts as meeting.
    return Engine::Vec3::Dot(gap, gap) <= reach * reach;
}

// The ball's path is a line; first the span of it that could come near a shape (its slabs widened by
// the radius), then the exact test for each distance index in that span.
void StagePlanner::MarkContacts(const std::vector<Engine::Collider::Shape>& shapes, float radius,
                                DepthSet& marks) const {
    const float count = static_cast<float>(marks.size());
    for (const Engine::Collider::Shape& shape : shapes) {
        float low = 0, high = count * ball_.step;
        const Engine::Vec3 offset = ball_.start - shape.centre;
        if (shape.kind == Engine::Collider::Shape::Kind::Sphere) {
            // The distance along the path that passes nearest the centre. With the centre 10
            // straight below the start and radii 1 and 0.5, the span is 8.5 to 11.5.
            const float along = -Engine::Vec3::Dot(offset, ball_.down);
            low = std::max(low, along - shape.radius - radius);
            high = std::min(high, along + shape.radius + radius);
        } else {
            const float half[3] = {shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z};
            for (int axis = 0; axis < 3 && low <= high; ++axis) {
                const float from = Engine::Vec3::Dot(offset, shape.axes[axis]);
                const float rate = Engine::Vec3::Dot(ball_.down, shape.axes[axis]);
                const float reach = half[axis] + radius;
                // The path runs along this pair of faces, so it is between them for its whole
                // length or not at all. As low is never negative, a high of -1 empties the span.
                if (std::abs(rate) < 1e-6f) {
                    if (std::abs(from) > reach) high = -1;
                    continue;
                }
                // The distances at which the path crosses the two widened faces. From -10 at rate
                // 1 with reach 2 they are 8 and 12; a negative rate swaps them, hence the min and
                // max.
                const float a = (-reach - from) / rate, b = (reach - from) / rate;
                low = std::max(low, std::min(a, b));
                high = std::min(high, std::max(a, b));
            }
        }
        if (low > high) continue;
        // Rounded outwards, so no index at the edge of the span is lost; last is one past the end
        // and stays within the set.
        const auto first = static_cast<std::size_t>(std::max(0.0f, std::floor(low / ball_.step)));
        const auto last = std::min(marks.size(), static_cast<std::size_t>(std::ceil(high / ball_.step)) + 1);
        // The widened slabs reach further at a box's corners than the ball does, so an index in
        // the span still needs the exact test.
        for (std::size_t index = first; index < last; ++index)
            if (!marks.Has(index) && Meets(shape, index, radius)) marks.Set(index);
    }
}

StagePlanner::Plan StagePlanner::Find(const std::function<void()>& runFrame, int frameLimit) {
    std::vector<DepthSet> reachable{DepthSet(1)};  // before the first frame: not yet sunk
    reachable.back().Set(0);
    // Entry 0 pairs with the state before the first frame, so steps[f] leads from reachable[f - 1]
    // to reachable[f].
    std::vector<int> steps{0};
    DepthSet blocked, atEnd;
    float deepest = 0;
    for (int frame = 1; frame <= frameLimit; ++frame) {
        // The pieces as this frame's physics steps will find them: they move after those steps.
        const auto hazards = ActiveShapes(hazards_), ends = ActiveShapes(ends_);
        const std::uint64_t stepsBefore = Engine::Time::fixedStepCount();
        runFrame();
        const int stepCount = static_cast<int>(Engine::Time::fixedStepCount() - stepsBefore);
        steps.push_back(stepCount);
        DepthSet next = reachable.back();
        // Without a physics step no depth changes; the set is still stored, to keep one entry per
        // frame.
        if (stepCount == 0) {
            reachable.push_back(std::move(next));
            continue;
        }
        // The touch is up when planning starts, so the first frame's steps only stay.
        const std::size_t advance = frame == 1 ? 0 : static_cast<std::size_t>(stepCount);
        // A hold through all of this frame's steps can take the deepest index that much further.
        const std::size_t size = next.size() + advance;
        blocked.Reset(size);
        atEnd.Reset(size);
        // Only hazards get the margin: the plan keeps clear of them with room to spare, but a win
        // needs the ball at its real size to touch the end.
        MarkContacts(hazards, ball_.radius + margin_, blocked);
        MarkContacts(ends, ball_.radius, atEnd);
        // Each depth either stays or sinks by the frame's steps, and the blocked ones drop out.
        next.AdvanceAvoiding(advance, blocked);
        // However the touch was used, the ball would meet a hazard by now, so running on cannot
        // help.
        if (!next.Any()) break;
        deepest = std::max(deepest, static_cast<float>(next.Highest()) * ball_.step);
        // The search stops at the first frame in which some depth touches the end, so no plan wins
        // in fewer frames.
        const std::optional<std::size_t> won = next.LowestAlsoIn(atEnd);
        reachable.push_back(std::move(next));
        if (won) {
            Plan plan = Trace(reachable, steps, *won);
            plan.deepest = deepest;
            return plan;
        }
    }
    // Even without a win the plan tells how far down the ball could get.
    Plan none;
    none.deepest = deepest;
    return none;
}

// Every depth reached was clear of hazards, so one that was already reachable a frame before was
// reached by staying; any other by holding.
StagePlanner::Plan StagePlanner::Trace(const std::vector<DepthSet>& reachable, const std::vector<int>& steps,
                                       std::size_t last) const {
    // One less than the sets, as the first is the state before any frame; held[f - 1] is the touch
    // during frame f.
    const std::size_t frames = reachable.size() - 1;
    Plan plan;
    plan.won = true;
    plan.held.assign(frames, false);
    // Marks the frames that moved the ball; the others get their touch in the last loop, which
    // runs backwards so that a row of them takes the same value.
    std::vector<bool> stepped(frames, false);
    std::size_t k = last;
    for (std::size_t frame = frames; frame >= 1; --frame) {
        stepped[frame - 1] = steps[frame] > 0;
        // Sets {0}, {0}, {0,1}, {0,1,2}, {0,1,2,3} with one step a frame and last 3: frames 4, 3
        // and 2 are held and k falls to 0, which frame 1 already had, so it is free. Staying is
        // preferred on the way back, so the ball sinks early and waits late.
        if (!reachable[frame - 1].Has(k)) {
            plan.held[frame - 1] = true;
            k -= static_cast<std::size_t>(steps[frame]);
        }
    }
    // A frame without a physics step moves nothing either way: keep the touch as the next one needs it.
    for (std::size_t frame = frames; frame-- > 0;)
        if (!stepped[frame]) plan.held[frame] = frame + 1 < frames && plan.held[frame + 1];
    return plan;
}

}  // namespace Gravlo::Sim
