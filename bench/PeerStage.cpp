/*
 * Generates a stage of repeated blocks as JSON and computes how long a held ball may sink in it.
 * The block count alone fixes the layout: the constructor derives it from the volume count, and
 * Json, endCentreY and stepsBeforeEnd all work from it. WriteContent puts the result into a copy
 * of the shipped data that a session can be launched on.
 */
#include "bench/PeerStage.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "content/Content.h"
#include "content/gameplay/GameplayTuning.h"

namespace Gravlo::Bench {

namespace fs = std::filesystem;

namespace {

// The scene's y grows downwards from 0 with the ball at 1; a Gravlo stage sinks from 0 towards -y.
float StageY(float sceneY) {
    return 1 - sceneY;
}

std::string Pair(float x, float y) {
    std::ostringstream text;
    text << '[' << x << ", " << y << ']';
    return text.str();
}

}  // namespace

PeerStage::PeerStage(int volumes) : blocks_((volumes - 1) / 6) {
    // With 31 volumes, (31 - 1) / 6 gives 5 blocks; 32 leaves a remainder and throws, and anything
    // below 7 has no whole block.
    if (volumes < 7 || (volumes - 1) % 6 != 0)
        throw std::invalid_argument("A peer stage has 6 volumes per block plus the end, not " +
                                    std::to_string(volumes));
}

float PeerStage::endCentreY() const {
    // Five blocks: the last starts at scene y 6 + 20 * 4 = 86, the end is at 116, so the stage y
    // is -115.
    return StageY(6 + kPitch * static_cast<float>(blocks_ - 1) + 30);
}

long PeerStage::stepsBeforeEnd() const {
    using namespace Content::GameplayTuning;
    // The end piece is 2 high, so its top edge is 1 above its centre.
    const float endTop = endCentreY() + 1;
    const float touchAt = endTop + kBallRadius;
    const float perStep = kBallSpeed * kBallSmoothing * kPhysicsStep;
    // The extra 1 is the margin kept before contact, and rounding down stops a step early rather
    // than late.
    return static_cast<long>(std::floor((kBallStart.y - touchAt - 1) / perStep));
}

std::string PeerStage::Json(int index) const {
    std::ostringstream pieces;
    for (int k = 0; k < blocks_; ++k) {
        const float b = 6 + kPitch * static_cast<float>(k);
        for (int j = 0; j < 4; ++j) {
            // The sides alternate by the parity of j, as 4 * k is always even. In block 0 the
            // obstacles sit at y -5, -9, -13 and -17, starting on the left.
            const float x = (4 * k + j) % 2 == 0 ? -2.75f : 2.75f;
            pieces << R"({"kind": "obstacle", "position": )" << Pair(x, StageY(b + 4.0f * j))
                   << R"(, "size": [2, 3]},)" << '\n';
        }
        pieces << R"({"kind": "star", "position": )" << Pair(0, StageY(b + 6)) << R"(, "size": [0.8, 0.8]},)"
               << '\n';
        const float y = StageY(b + 16);
        pieces << R"({"kind": "moving", "from": )" << Pair(-10, y) << R"(, "to": )" << Pair(-2, y)
               << R"(, "size": [2, 0.5], "speed": 0.5, "restTime": 1},)" << '\n';
    }
    // The end comes last and has no trailing comma, which lets every piece before it end with one.
    pieces << R"({"kind": "end", "position": )" << Pair(0, endCentreY()) << R"(, "size": [10, 2]})";

    std::ostringstream stage;
    stage << R"({"id": "peer-)" << volumes() << '-' << index << R"(", "name": "Peer scene, )" << volumes()
          << R"( volumes", "index": )" << index << R"(, "difficulty": "easy", "pieces": [)" << '\n'
          << pieces.str() << "]}\n";
    return stage.str();
}

fs::path PeerStage::WriteContent(const fs::path& parent) const {
    const fs::path folder = parent / ("peer-" + std::to_string(volumes()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(Content::DefaultContentFolder() / "data", folder / "data", fs::copy_options::recursive);
    const fs::path stages = folder / "data" / "stages";
    fs::remove_all(stages);
    fs::create_directories(stages);
    for (int index = 1; index <= 2; ++index) {
        std::ofstream file(stages / ("stage0" + std::to_string(index) + "-peer.json"));
        file << Json(index);
        // A file that failed to open also fails the insertion, so one test covers both.
        if (!file) throw std::runtime_error("Cannot write the peer stage below " + stages.string());
    }
    return folder;
}

}  // namespace Gravlo::Bench
