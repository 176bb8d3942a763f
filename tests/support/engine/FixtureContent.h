#pragma once

// The shipped content with its stage catalogue replaced by small fixture stages, for tests that run
// the real programs on stages whose outcome a short script can decide.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Testing {

// A stage whose ball way holds a star and leads straight to the end: held for 2.5 s, it is won.
inline const char* const kStraightWinPieces = R"(
    {"kind": "star", "position": [0, -1.6]},
    {"kind": "obstacle", "position": [3, -3.5], "size": [1.5, 0.4]},
    {"kind": "end", "position": [0, -5], "size": [6, 1]})";

// A star, then a hazard right across the ball's way.
inline const char* const kStarThenHazardPieces = R"(
    {"kind": "star", "position": [0, -1.2]},
    {"kind": "obstacle", "position": [0, -2.5], "size": [3, 0.5]},
    {"kind": "end", "position": [0, -8], "size": [6, 1]})";

// Every kind of piece, one static and one moving hazard first, all clear of the ball's way, which
// leads to the end far below: for tests that put the ball on a piece of their choice.
inline const char* const kEveryPieceKindPieces = R"(
    {"kind": "star", "position": [3, -3]},
    {"kind": "star", "position": [3, -5]},
    {"kind": "star", "position": [3, -7]},
    {"kind": "obstacle", "position": [-3, -4], "size": [1.5, 0.4]},
    {"kind": "moving", "from": [-4, -9], "to": [-2.5, -9], "size": [1, 0.5], "speed": 0.5, "restTime": 1},
    {"kind": "breakable", "position": [3, -11], "size": [1.5, 0.5]},
    {"kind": "rotor", "position": [-3.5, -14], "degreesPerSecond": 30,
     "pieces": [{"kind": "obstacle", "position": [0.6, 0], "size": [1, 0.4]}]},
    {"kind": "end", "position": [0, -40], "size": [6, 1]})";

// Copies the shipped content into `dir`/content and gives it one stage per entry of `stagePieces`
// (the JSON of its pieces), numbered from 1 in that order.
inline std::filesystem::path FixtureContent(const std::filesystem::path& dir,
                                            const std::vector<std::string>& stagePieces) {
    namespace fs = std::filesystem;
    const fs::path content = dir / "content";
    fs::remove_all(content);
    fs::create_directories(dir);
    fs::copy(fs::path(GRAVLO_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const fs::path stages = content / "data" / "stages";
    fs::remove_all(stages);
    fs::create_directories(stages);
    for (std::size_t i = 0; i < stagePieces.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        std::ofstream(stages / ("stage" + number + ".json"))
            << R"({"id": "fixture-)" << number << R"(", "name": "Fixture )" << number
            << R"(", "description": "",)"
            << R"( "index": )" << number << R"(, "difficulty": "easy", "reward": "", "pieces": [)"
            << stagePieces[i] << "]}";
    }
    return content;
}

// A folder of fixture content of the running test's own, removed with it.
class FixtureFolder {
public:
    explicit FixtureFolder(const std::vector<std::string>& stagePieces)
        : dir_(std::filesystem::temp_directory_path() /
               ("gravlo-fixture-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          content_(FixtureContent(dir_, stagePieces)) {}
    ~FixtureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    const std::filesystem::path& content() const { return content_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path content_;
};

}  // namespace Testing
