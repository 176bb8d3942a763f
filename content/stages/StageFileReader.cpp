#include "content/stages/StageFileReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "content/stages/StageContentError.h"
#include "engine/Json.h"
#include "engine/JsonError.h"

namespace Gravlo::Content {

namespace {

constexpr const char* kDifficulties[] = {"easy", "normal", "hard"};

// Bounds that every playable stage keeps well inside (docs/stages.md): beyond them a piece is off
// any screen, spins or slides faster than a frame can show, or never comes back.
// World units from the stage's origin: room for stages a hundred times the length of a long one (the
// benchmarks build such), where a float still places the ball to a hundredth of a unit.
constexpr float kMaxCoordinate = 100000;
constexpr float kMaxSize = 100;      // world units
constexpr float kMaxAngle = 360;     // degrees either way
constexpr float kMaxSpeed = 10;      // paths per second: a pass of a tenth of a second
constexpr float kMaxRestTime = 60;   // seconds
constexpr float kMaxTurnRate = 720;  // degrees per second: two turns

class Checker {
public:
    explicit Checker(const std::filesystem::path& file) : file_(file.string()) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw StageContentError(file_ + ": " + field + ": " + problem);
    }

    void Stage(const StageFile& stage, bool inCatalogue = true) const {
        // The id names resources ("Stages/<id>"), so it stays a plain word.
        if (stage.id.empty()) Fail("id", "missing");
        if (!std::all_of(stage.id.begin(), stage.id.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
            }))
            Fail("id", "'" + stage.id + "' may hold only a-z, 0-9, '-' and '_'");
        if (stage.name.empty()) Fail("name", "missing");
        if (inCatalogue && stage.index < 1) Fail("index", "missing or below 1");
        if (std::find(std::begin(kDifficulties), std::end(kDifficulties), stage.difficulty) ==
            std::end(kDifficulties))
            Fail("difficulty", "'" + stage.difficulty + "' is not easy, normal or hard");
        Pieces(stage.pieces, "pieces", true);
        const auto ends = std::count_if(stage.pieces.begin(), stage.pieces.end(),
                                        [](const StagePieceFile& piece) { return piece.kind == "end"; });
        if (ends != 1)
            Fail("pieces", "a stage needs exactly one \"end\" piece, it has " + std::to_string(ends));
    }

private:
    void Pieces(const std::vector<StagePieceFile>& pieces, const std::string& field, bool onStageRoot) const {
        if (pieces.empty()) Fail(field, "no pieces");
        for (std::size_t i = 0; i < pieces.size(); ++i)
            Piece(pieces[i], field + "[" + std::to_string(i) + "]", onStageRoot);
    }

    void Piece(const StagePieceFile& piece, const std::string& field, bool onStageRoot) const {
        InRange(piece.angle, -kMaxAngle, kMaxAngle, field + ".angle");
        if (piece.kind == "obstacle" || piece.kind == "breakable" || piece.kind == "end") {
            Point(piece.position, field + ".position");
            Size(piece.size, field + ".size");
            if (piece.kind == "end" && !onStageRoot)
                Fail(field + ".kind", "\"end\" belongs on the stage, not on a moving piece or a rotor");
        } else if (piece.kind == "star") {
            Point(piece.position, field + ".position");
            if (!piece.size.empty()) Size(piece.size, field + ".size");
        } else if (piece.kind == "moving") {
            Point(piece.from, field + ".from");
            Point(piece.to, field + ".to");
            // A piece that only carries others needs no hazard of its own.
            if (!piece.size.empty() || piece.pieces.empty()) Size(piece.size, field + ".size");
            if (!(piece.speed > 0) || piece.speed > kMaxSpeed)
                Fail(field + ".speed",
                     "must be above 0 and at most " + Text(kMaxSpeed) + " (paths per second)");
            InRange(piece.restTime, 0, kMaxRestTime, field + ".restTime");
            if (!piece.pieces.empty()) Pieces(piece.pieces, field + ".pieces", false);
        } else if (piece.kind == "rotor") {
            Point(piece.position, field + ".position");
            InRange(piece.degreesPerSecond, -kMaxTurnRate, kMaxTurnRate, field + ".degreesPerSecond");
            if (piece.degreesPerSecond == 0) Fail(field + ".degreesPerSecond", "missing or 0");
            Pieces(piece.pieces, field + ".pieces", false);
        } else if (piece.kind.empty()) {
            Fail(field + ".kind", "missing");
        } else {
            Fail(field + ".kind",
                 "unknown kind '" + piece.kind + "' (obstacle, moving, breakable, star, end or rotor)");
        }
    }

    static std::string Text(float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }
    void InRange(float value, float low, float high, const std::string& field) const {
        if (!std::isfinite(value)) Fail(field, "not a finite number");
        if (value < low || value > high)
            Fail(field, Text(value) + " is outside " + Text(low) + " to " + Text(high));
    }
    void Point(const std::vector<float>& pair, const std::string& field) const {
        if (pair.size() != 2) Fail(field, pair.empty() ? "missing" : "must be [x, y]");
        InRange(pair[0], -kMaxCoordinate, kMaxCoordinate, field);
        InRange(pair[1], -kMaxCoordinate, kMaxCoordinate, field);
    }
    void Size(const std::vector<float>& size, const std::string& field) const {
        if (size.size() != 2) Fail(field, size.empty() ? "missing" : "must be [width, height]");
        for (const float side : size) {
            if (!std::isfinite(side)) Fail(field, "not a finite number");
            if (!(side > 0 && side <= kMaxSize))
                Fail(field, "width and height must be above 0 and at most " + Text(kMaxSize));
        }
    }

    std::string file_;
};

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw StageContentError(file.string() + ": cannot be read");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

StageFile ReadStageFile(const std::filesystem::path& file) {
    const Checker checker(file);
    StageFile stage;
    try {
        stage = Engine::FromJson<StageFile>(ReadText(file));
    } catch (const Engine::JsonError& error) {
        throw StageContentError(file.string() + ": " + error.what());
    }
    checker.Stage(stage);
    return stage;
}

void CheckGeneratedStage(const StageFile& stage, const std::string& source) {
    Checker(source).Stage(stage, false);
}

std::vector<StageFile> ReadStageCatalogue(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder))
        throw StageContentError(folder.string() + ": the stage folder does not exist");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::vector<StageFile> stages;
    std::map<std::int32_t, std::string> fileOfIndex;
    std::map<std::string, std::string> fileOfId;
    for (const auto& file : files) {
        StageFile stage = ReadStageFile(file);
        if (const auto [it, added] = fileOfIndex.emplace(stage.index, file.string()); !added)
            Checker(file).Fail("index", std::to_string(stage.index) + " is already used by " + it->second);
        if (const auto [it, added] = fileOfId.emplace(stage.id, file.string()); !added)
            Checker(file).Fail("id", "'" + stage.id + "' is already used by " + it->second);
        stages.push_back(std::move(stage));
    }
    if (stages.size() < 2)
        throw StageContentError(folder.string() + ": the catalogue needs at least two stages, it has " +
                                std::to_string(stages.size()));
    std::sort(stages.begin(), stages.end(),
              [](const StageFile& a, const StageFile& b) { return a.index < b.index; });
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (stages[i].index != static_cast<std::int32_t>(i + 1))
            Checker(fileOfIndex.at(stages[i].index))
                .Fail("index", std::to_string(stages[i].index) + " leaves a gap: the catalogue runs 1 to " +
                                   std::to_string(stages.size()) + " without holes");
    }
    return stages;
}

}  // namespace Gravlo::Content
