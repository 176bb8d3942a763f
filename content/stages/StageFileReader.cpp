#include "content/stages/StageFileReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "content/stages/StageContentError.h"
#include "engine/Json.h"
#include "engine/JsonError.h"

namespace Gravlo::Content {

namespace {

constexpr const char* kDifficulties[] = {"easy", "normal", "hard"};

class Checker {
public:
    explicit Checker(const std::filesystem::path& file) : file_(file.string()) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw StageContentError(file_ + ": " + field + ": " + problem);
    }

    void Stage(const StageFile& stage) const {
        // The id names resources ("Stages/<id>"), so it stays a plain word.
        if (stage.id.empty()) Fail("id", "missing");
        if (!std::all_of(stage.id.begin(), stage.id.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
            }))
            Fail("id", "'" + stage.id + "' may hold only a-z, 0-9, '-' and '_'");
        if (stage.name.empty()) Fail("name", "missing");
        if (stage.index < 1) Fail("index", "missing or below 1");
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
        Finite(piece.angle, field + ".angle");
        if (piece.kind == "obstacle" || piece.kind == "breakable" || piece.kind == "end") {
            Pair(piece.position, field + ".position");
            Size(piece.size, field + ".size");
            if (piece.kind == "end" && !onStageRoot)
                Fail(field + ".kind", "\"end\" belongs on the stage, not on a rotor");
        } else if (piece.kind == "star") {
            Pair(piece.position, field + ".position");
            if (!piece.size.empty()) Size(piece.size, field + ".size");
        } else if (piece.kind == "moving") {
            Pair(piece.from, field + ".from");
            Pair(piece.to, field + ".to");
            Size(piece.size, field + ".size");
            if (!(piece.speed > 0) || !std::isfinite(piece.speed)) Fail(field + ".speed", "must be above 0");
            if (!(piece.restTime >= 0) || !std::isfinite(piece.restTime))
                Fail(field + ".restTime", "must be 0 or more");
        } else if (piece.kind == "rotor") {
            Pair(piece.position, field + ".position");
            Finite(piece.degreesPerSecond, field + ".degreesPerSecond");
            if (piece.degreesPerSecond == 0) Fail(field + ".degreesPerSecond", "missing or 0");
            Pieces(piece.pieces, field + ".pieces", false);
        } else if (piece.kind.empty()) {
            Fail(field + ".kind", "missing");
        } else {
            Fail(field + ".kind",
                 "unknown kind '" + piece.kind + "' (obstacle, moving, breakable, star, end or rotor)");
        }
    }

    void Finite(float value, const std::string& field) const {
        if (!std::isfinite(value)) Fail(field, "not a finite number");
    }
    void Pair(const std::vector<float>& pair, const std::string& field) const {
        if (pair.size() != 2) Fail(field, pair.empty() ? "missing" : "must be [x, y]");
        Finite(pair[0], field);
        Finite(pair[1], field);
    }
    void Size(const std::vector<float>& size, const std::string& field) const {
        Pair(size, field);
        if (!(size[0] > 0 && size[1] > 0)) Fail(field, "width and height must be above 0");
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
