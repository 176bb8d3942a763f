/*
 * Turns a planner's timeline and a stage's layout into measures of difficulty. RotorSweeps reduces
 * each rotor to a circle and InSweep tests the ball against those circles, which gives the kind of
 * per-depth test StoppedSecondsWhere needs. That function and TightGates both replay the quickest
 * plan as one depth per frame, and give 0 when there is no win. ScoreOf weighs such measures into
 * one number.
 */
#include "apps/sim/PlayerFigures.h"

#include <algorithm>
#include <cmath>

#include "engine/JsonWriter.h"
#include "engine/Node.h"
#include "game/gameplay/Rotator.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacleBase.h"

namespace Gravlo::Sim {

std::vector<Sweep> RotorSweeps(const Gameplay::StageObject& stage) {
    std::vector<Gameplay::Rotator*> rotors;
    stage.node().GetComponentsInChildren(rotors);
    std::vector<Sweep> sweeps;
    for (const Gameplay::Rotator* rotor : rotors) {
        Sweep sweep{rotor->node().transform().position(), 0};
        std::vector<Gameplay::StageObstacleBase*> pieces;
        rotor->node().GetComponentsInChildren(pieces);
        for (const Gameplay::StageObstacleBase* piece : pieces) {
            // Pieces that do not end the attempt add nothing to the reach.
            if (!piece->EndsAttempt()) continue;
            for (const Engine::Collider::Shape& shape : piece->Shapes()) {
                const Engine::Vec3 offset = shape.centre - sweep.centre;
                // A box counts by its half diagonal, so the circle covers it at any angle: half
                // extents 3, 4, 0 give 5, and with its centre 10 from the rotor the reach is 15.
                const float corner = shape.kind == Engine::Collider::Shape::Kind::Sphere
                                         ? shape.radius
                                         : std::sqrt(Engine::Vec3::Dot(shape.halfExtents, shape.halfExtents));
                sweep.reach = std::max(sweep.reach, std::sqrt(Engine::Vec3::Dot(offset, offset)) + corner);
            }
        }
        // A rotor that carries no hazard keeps reach 0 and is left out.
        if (sweep.reach > 0) sweeps.push_back(sweep);
    }
    return sweeps;
}

bool InSweep(const std::vector<Sweep>& sweeps, const Planning::StagePlanner::Ball& ball, float distance) {
    const Engine::Vec3 at = ball.start + ball.down * distance;
    return std::any_of(sweeps.begin(), sweeps.end(), [&](const Sweep& sweep) {
        const Engine::Vec3 gap = at - sweep.centre;
        const float reach = sweep.reach + ball.radius;
        return Engine::Vec3::Dot(gap, gap) <= reach * reach;
    });
}

double StoppedSecondsWhere(const Planning::StageTimeline& timeline, double frameSeconds,
                           const std::function<bool(std::size_t depth)>& inSweep) {
    if (!timeline.quickestWin()) return 0;
    const std::vector<std::size_t> depths = timeline.DepthsOf(timeline.QuickestPlan());
    std::size_t stopped = 0;
    // Compares each depth with the one before, so counting starts at frame 1.
    for (std::size_t number = 1; number < depths.size(); ++number)
        if (depths[number] == depths[number - 1] && inSweep(depths[number])) ++stopped;
    // Rounded to whole milliseconds.
    return std::round(static_cast<double>(stopped) * frameSeconds * 1000) / 1000;
}

int TightGates(const Planning::StageTimeline& timeline, double frameSeconds, double spareSeconds) {
    if (!timeline.quickestWin()) return 0;
    // Indexed by frame number. After the intersection, live[n] holds the depths that can be
    // reached by frame n and from which the end can still be reached.
    std::vector<Planning::DepthSet> live = timeline.WinnableBy(timeline.frameCount());
    for (std::size_t number = 0; number < live.size(); ++number)
        live[number].IntersectWith(timeline.reachable(number));
    const std::vector<std::size_t> depths = timeline.DepthsOf(timeline.QuickestPlan());
    // Frames are counted whole, so a window of exactly the spare is not tight.
    const double spareFrames = spareSeconds / frameSeconds - 1e-6;
    int gates = 0;
    bool inGate = false;
    for (std::size_t number = 1; number < depths.size(); ++number) {
        const std::size_t depth = depths[number];
        // Widens from this frame both ways while the same depth stays live, so first to last is
        // the unbroken run of frames in which the ball could be there.
        std::size_t first = number, last = number;
        while (first > 0 && live[first - 1].Has(depth)) --first;
        while (last + 1 < live.size() && live[last + 1].Has(depth)) ++last;
        // With 60 frames a second and 0.4 seconds to spare the limit is just under 24, so a run of
        // 23 frames is tight and one of 24 is not.
        const bool tight = static_cast<double>(last - first + 1) < spareFrames;
        // Only the step into tightness counts; neighbouring tight frames are one gate even as the
        // depth changes.
        gates += tight && !inGate ? 1 : 0;
        inGate = tight;
    }
    return gates;
}

double ScoreOf(double holdShare, double tightestGate, int stops, double reflexShare, double rotorWaitSeconds,
               int tightGates) {
    // A gate of 1.5 seconds or more gives 0, one of 0.2 or less gives 1, and 0.85 gives 0.5.
    const double tightness = std::clamp((1.5 - tightestGate) / 1.3, 0.0, 1.0);
    const double stopping = std::min(stops, 5) / 5.0;
    const double amongArms = std::min(rotorWaitSeconds, 8.0) / 8.0;
    const double gates = std::min(tightGates, 8) / 8.0;
    // The weights add up to 1, so shares within 0 to 1 keep the score within 0 to 10. Half of each
    // term would give 5; a new term needs its weight taken from the others.
    return 10 * (0.2 * (1 - holdShare) + 0.2 * tightness + 0.1 * stopping + 0.3 * (1 - reflexShare) +
                 0.1 * amongArms + 0.1 * gates);
}

void PlayerFigures::WriteMembers(Engine::JsonWriter& json) const {
    json.Key("reflexTries");
    json.Integer(reflexTries);
    json.Key("reflexWins");
    json.Integer(reflexWins);
    json.Key("rotorWaitSeconds");
    json.Double(rotorWaitSeconds);
    json.Key("tightGates");
    json.Integer(tightGates);
    json.Key("score");
    // Only the written score is rounded, to two decimals; the field keeps its full value.
    json.Double(std::round(score * 100) / 100);
}

}  // namespace Gravlo::Sim
