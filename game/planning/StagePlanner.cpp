/*
 * Translates moving colliders into sets of depth indices that a timeline can search. The
 * constructor sorts the stage's pieces by what they do to the ball; Look samples their shapes,
 * runs one frame and has MarkContacts and Meets mark the indices that touch. Find adds such frames
 * until the timeline reports a win or has nothing reachable left, while Record adds a fixed
 * number. An index counts held steps, and DistanceAt and IndexFrom convert between it and the
 * distance sunk. The collider and band pointers are not owned, so the stage must live as long as
 * frames are run.
 */
#include "game/planning/StagePlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/Node.h"
#include "engine/Time.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/SpeedBand.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacleBase.h"

namespace Gravlo::Planning {

namespace {

Engine::Vec3 ClosestPointOnBox(const Engine::Collider::Shape& box, Engine::Vec3 point) {
    const Engine::Vec3 offset = point - box.centre;
    const float half[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    Engine::Vec3 closest = box.centre;
    // Each projection is cut to the half extent: 3.5 along an axis of half extent 2 becomes 2.
    // This needs unit axes at right angles; a point inside the box comes back as itself.
    for (int axis = 0; axis < 3; ++axis)
        closest = closest + box.axes[axis] * std::clamp(Engine::Vec3::Dot(offset, box.axes[axis]),
                                                        -half[axis], half[axis]);
    return closest;
}

}  // namespace

// Breakables are passed through, so only hazards, ends and stars matter to the way down.
StagePlanner::StagePlanner(const Gameplay::StageObject& stage, Ball ball, float margin)
    : ball_(ball), margin_(margin) {
    std::vector<Gameplay::StageObstacleBase*> pieces;
    stage.node().GetComponentsInChildren(pieces);
    for (const Gameplay::StageObstacleBase* piece : pieces) {
        // EndsAttempt is asked first, so a piece that ends the attempt is a hazard whatever its
        // kind.
        std::vector<Engine::Collider*>* kept = piece->EndsAttempt()                         ? &hazards_
                                               : piece->kind() == Gameplay::PieceKind::End  ? &ends_
                                               : piece->kind() == Gameplay::PieceKind::Star ? &stars_
                                                                                            : nullptr;
        if (!kept) continue;
        const std::vector<Engine::Collider*> volumes = piece->Volumes();
        kept->insert(kept->end(), volumes.begin(), volumes.end());
    }
    std::vector<Gameplay::SpeedBand*> bands;
    stage.node().GetComponentsInChildren(bands);
    bands_.assign(bands.begin(), bands.end());
}

float StagePlanner::DistanceAt(std::size_t index) const {
    if (bands_.empty()) return static_cast<float>(index) * ball_.step;
    // Each distance builds on the one before, so the cache is filled in order up to `index`. The
    // factor is taken where a step begins: at 0.3 with a step of 0.1 and a factor of 0.5 the next
    // distance is 0.35. Filling happens in a const method, so threads may not share a planner.
    if (distances_.empty()) distances_.push_back(0);
    while (distances_.size() <= index) {
        const float here = distances_.back();
        distances_.push_back(
            here + ball_.step * Gameplay::SpeedBand::FactorAt(bands_, ball_.start + ball_.down * here));
    }
    return distances_[index];
}

std::size_t StagePlanner::IndexFrom(float distance) const {
    // Rounds up to the first index at or past the distance: 0.25 in steps of 0.1 gives 3. A
    // negative distance gives 0, as it must not reach the unsigned cast.
    if (bands_.empty()) return static_cast<std::size_t>(std::max(0.0f, std::ceil(distance / ball_.step)));
    std::size_t low = 0, high = 1;
    while (DistanceAt(high) < distance) high *= 2;  // steps are at least half the plain one: this ends
    // The answer stays within low to high. For distances 0, 0.1, 0.2, 0.25, 0.3 and a wanted 0.22,
    // high doubles to 4, the middle 2 falls short, the middle 3 suffices, and 3 is returned.
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (DistanceAt(middle) < distance)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

StagePlanner::Ball StagePlanner::BallOf(const Gameplay::BallObject& ball) {
    const Engine::Transform& moved = ball.ballObject->transform();
    // The share of its speed the ball moves in one physics step, at most all of it: a delta of
    // 0.02 and a smoothing of 10 give 0.2.
    const float fraction = Engine::Clamp01(Engine::Time::fixedDeltaTime() * ball.smoothing);
    return {moved.position(), moved.up() * -1.0f, ball.speed * fraction,
            ball.ballCollider->WorldShape().radius};
}

bool StagePlanner::Meets(const Engine::Collider::Shape& shape, std::size_t index, float radius) const {
    const Engine::Vec3 at = ball_.start + ball_.down * DistanceAt(index);
    const Engine::Vec3 nearest =
        shape.kind == Engine::Collider::Shape::Kind::Box ? ClosestPointOnBox(shape, at) : shape.centre;
    // For a sphere `nearest` is the centre, so its radius joins the reach; for a box it is already
    // the closest point. Exact touching counts as meeting.
    const float reach = radius + (shape.kind == Engine::Collider::Shape::Kind::Sphere ? shape.radius : 0);
    const Engine::Vec3 gap = at - nearest;
    return Engine::Vec3::Dot(gap, gap) <= reach * reach;
}

// The ball's path is a line; first the span of it that could come near a shape (its slabs widened by
// the radius), then the exact test for each distance index in that span.
void StagePlanner::MarkContacts(const std::vector<Engine::Collider::Shape>& shapes, float radius,
                                DepthSet& marks) const {
    for (const Engine::Collider::Shape& shape : shapes) {
        // Starts as the whole path the marks cover; the tests below only narrow it, so low never
        // drops under 0.
        float low = 0, high = DistanceAt(marks.size());
        const Engine::Vec3 offset = ball_.start - shape.centre;
        if (shape.kind == Engine::Collider::Shape::Kind::Sphere) {
            // Where the path passes closest to the centre. With the centre 5 ahead and radii of 1
            // and 0.5 the span is 3.5 to 6.5.
            const float along = -Engine::Vec3::Dot(offset, ball_.down);
            low = std::max(low, along - shape.radius - radius);
            high = std::min(high, along + shape.radius + radius);
        } else {
            const float half[3] = {shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z};
            for (int axis = 0; axis < 3 && low <= high; ++axis) {
                const float from = Engine::Vec3::Dot(offset, shape.axes[axis]);
                const float rate = Engine::Vec3::Dot(ball_.down, shape.axes[axis]);
                const float reach = half[axis] + radius;
                // The path runs along this slab, so it is inside it throughout or not at all, and
                // dividing by the rate would blow up. A high of -1 leaves the span empty.
                if (std::abs(rate) < 1e-6f) {
                    if (std::abs(from) > reach) high = -1;
                    continue;
                }
                // The distances at which the path crosses the two faces: from -4 at rate 1 with
                // reach 1.5 they are 2.5 and 5.5. A negative rate swaps them, hence the min and
                // max below.
                const float a = (-reach - from) / rate, b = (reach - from) / rate;
                low = std::max(low, std::min(a, b));
                high = std::min(high, std::max(a, b));
            }
        }
        // This also drops shapes wholly behind the start, whose high is negative.
        if (low > high) continue;
        std::size_t first = 0, last = 0;
        // Both ends are widened outward, as the exact test settles the edges: a span of 2.5 to 5.5
        // with a step of 1 tries indices 2 to 6. `last` itself is excluded.
        if (bands_.empty()) {
            first = static_cast<std::size_t>(std::max(0.0f, std::floor(low / ball_.step)));
            last = std::min(marks.size(), static_cast<std::size_t>(std::ceil(high / ball_.step)) + 1);
        } else {
            const std::size_t above = IndexFrom(low);
            first = above > 0 ? above - 1 : 0;
            last = std::min(marks.size(), IndexFrom(high) + 1);
        }
        // The shapes share one set of marks, so an index an earlier shape has marked needs no
        // second test.
        for (std::size_t index = first; index < last; ++index)
            if (!marks.Has(index) && Meets(shape, index, radius)) marks.Set(index);
    }
}

StageTimeline::Frame StagePlanner::Look(const std::function<void()>& runFrame, const StageTimeline& timeline,
                                        bool measuring) const {
    // The pieces as this frame's physics steps will find them: they move after those steps.
    const auto hazards = Gameplay::StageObstacleBase::ShapesOf(hazards_);
    const auto ends = Gameplay::StageObstacleBase::ShapesOf(ends_);
    // A disabled star keeps its slot as an empty optional, so position i means the same star in
    // every frame. Without `measuring` the list stays empty.
    std::vector<std::optional<Engine::Collider::Shape>> stars;
    for (const Engine::Collider* star : measuring ? stars_ : std::vector<Engine::Collider*>{})
        stars.push_back(star->isActiveAndEnabled() ? std::optional(star->WorldShape()) : std::nullopt);
    // runFrame may run no step, one or several, so the count is taken as a difference around it.
    const std::uint64_t stepsBefore = Engine::Time::fixedStepCount();
    runFrame();
    StageTimeline::Frame frame;
    frame.steps = static_cast<int>(Engine::Time::fixedStepCount() - stepsBefore);
    // The touch is up when planning starts, so the first frame's steps only stay.
    frame.advance =
        frame.steps == 0 || timeline.frameCount() == 0 ? 0 : static_cast<std::size_t>(frame.steps);
    // Each held step can open one new depth: after a single depth at the start, a first frame
    // keeps size 1 and a one-step frame after it has 2.
    const std::size_t size = timeline.depthCount(timeline.frameCount()) + frame.advance;
    frame.blocked.Reset(size);
    frame.touched.Reset(size);
    frame.end.Reset(size);
    frame.stars.assign(stars.size(), DepthSet(size));
    if (frame.steps == 0) return frame;
    MarkContacts(hazards, ball_.radius + margin_, frame.blocked);
    if (measuring) MarkContacts(hazards, ball_.radius, frame.touched);
    // The end is tested without the margin; a larger ball would be credited with a win at depths
    // where the real one does not touch it yet.
    MarkContacts(ends, ball_.radius, frame.end);
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) MarkContacts({*stars[i]}, ball_.radius, frame.stars[i]);
    return frame;
}

StagePlanner::Plan StagePlanner::Find(const std::function<void()>& runFrame, int frameLimit) {
    StageTimeline timeline;
    Plan plan;
    for (int frame = 1; frame <= frameLimit && !timeline.quickestWin(); ++frame) {
        timeline.Add(Look(runFrame, timeline, false));
        const DepthSet& reachable = timeline.reachable(timeline.frameCount());
        // Each reachable set grows out of the last, so once it is empty no later frame can refill
        // it. The plan then stays empty and unwon.
        if (!reachable.Any()) break;
        // A maximum over the frames, since hazards can cut off the deepest positions again later.
        plan.deepest = std::max(plan.deepest, DistanceAt(reachable.Highest()));
    }
    plan.held = timeline.QuickestPlan();
    plan.won = timeline.quickestWin().has_value();
    return plan;
}

// Runs on past a win, because the measuring needs the later frames to see what waiting would
// allow.
StageTimeline StagePlanner::Record(const std::function<void()>& runFrame, int frames) {
    StageTimeline timeline;
    for (int frame = 1; frame <= frames; ++frame) timeline.Add(Look(runFrame, timeline, true));
    return timeline;
}

}  // namespace Gravlo::Planning
