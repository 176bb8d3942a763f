#pragma once

#include <filesystem>
#include <string>

namespace Gravlo::Bench {

// The comparison engine's scene as a Gravlo stage (/work/shared/peer lays out the same scene): blocks
// of 20 units, each with four 2×3 side obstacles at 4-unit steps flanking the ball's way, a star on
// the way and a 2×0.5 obstacle sliding 8 units to the left of it (there and back in 2 s, 1 s rest at
// each end), then a 10×2 end trigger 30 units below the last block. Five blocks make the scene's 31
// trigger volumes (20 static, 5 moving, 5 stars, the end); a held ball passes the pieces without a
// hit and touches only the stars and, at last, the end.
class PeerStage {
public:
    static constexpr float kPitch = 20;

    // The stage with this many trigger volumes: 6 per block plus the end (31, 301, 3001, ...).
    explicit PeerStage(int volumes);

    int blocks() const { return blocks_; }
    int volumes() const { return 6 * blocks_ + 1; }
    // Physics steps a held ball sinks before it comes within one unit of the end trigger.
    long stepsBeforeEnd() const;

    // A content folder below `parent`: the shipped data, its stage catalogue replaced by this stage
    // twice (a catalogue needs two stages). Returns the folder.
    std::filesystem::path WriteContent(const std::filesystem::path& parent) const;

private:
    float endCentreY() const;
    std::string Json(int index) const;

    int blocks_;
};

}  // namespace Gravlo::Bench
