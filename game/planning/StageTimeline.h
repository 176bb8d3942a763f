#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/planning/DepthSet.h"

namespace Gravlo::Planning {

// What the planner saw of a stage, frame by frame from the moment planning started: for every depth
// the ball could have sunk to (in ball steps), whether it met a hazard, the end trigger or a star
// during that frame's physics steps. Frames count from 1; "frame 0" is the start, before any of them.
class StageTimeline {
public:
    struct Frame {
        int steps = 0;            // physics steps the frame ran
        std::size_t advance = 0;  // steps a held touch sank the ball (none in the first frame)
        DepthSet blocked;         // meets a hazard, the ball taken the planner's margin larger
        DepthSet touched;         // meets a hazard, the ball as it is
        DepthSet end;
        std::vector<DepthSet> stars;  // one set per star of the stage
    };

    StageTimeline();

    // Appends the next frame; its sets hold depthCount(previous frame) + advance depths.
    void Add(Frame frame);

    std::size_t frameCount() const { return frames_.size(); }
    const Frame& frame(std::size_t number) const { return frames_[number - 1]; }
    std::size_t depthCount(std::size_t number) const { return reachable_[number].size(); }
    // The depths the ball could be at after that frame without having touched a hazard.
    const DepthSet& reachable(std::size_t number) const { return reachable_[number]; }
    // The first frame in which the end trigger can be reached.
    std::optional<std::size_t> quickestWin() const { return quickestWin_; }

    // For frames 0 to `horizon`: the depths from which the end can still be reached by that frame.
    std::vector<DepthSet> WinnableBy(std::size_t horizon) const;
    // Among the quickest wins, one with the fewest stops: for each frame, whether the touch is held.
    // Empty when the end was never reached.
    std::vector<bool> QuickestPlan() const;
    // The depth after each frame (from frame 0) of a plan that only held where it was safe.
    std::vector<std::size_t> DepthsOf(const std::vector<bool>& held) const;

private:
    std::vector<Frame> frames_;
    std::vector<DepthSet> reachable_;
    std::optional<std::size_t> quickestWin_;
};

}  // namespace Gravlo::Planning
