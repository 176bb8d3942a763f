/*
 * Turns stage files into StageFile values and refuses those that break the rules of a playable
 * stage. The text is parsed and handed to a Checker, which walks the tree of pieces with the path
 * of the field in hand, so the first broken rule ends the read with a StageContentError naming the
 * file and the place. Stages made in code go through the same Checker. For a catalogue, the rules
 * between files, such as unique ids and indices without gaps, are tested once a file has passed
 * its own.
 */
#include "content/stages/StageFileReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "content/gameplay/GameplayTuning.h"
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
// Along the ball's own line a mover meets a ball that sinks at 2.5 units a second; faster than this it
// would cross the ball between two physics steps.
constexpr float kMaxVerticalSpeed = 20;   // world units per second
constexpr float kMinBlinkSeconds = 0.3f;  // a switch anyone can see and react to
constexpr float kMaxBlinkSeconds = 60;
constexpr float kMinSpeedFactor = 0.5f;
constexpr float kMaxSpeedFactor = 2;

// An empty text passes, since std::all_of is true for no characters, so callers must rule out the
// empty case first. Capital letters, spaces, dots and slashes are refused.
bool IsWord(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// Each check returns only when its rule holds and otherwise throws through Fail, so later code may
// rely on what was checked before it, such as indexing a pair once Point has accepted it. No check
// changes the stage.
class Checker {
public:
    explicit Checker(const std::filesystem::path& file) : file_(file.string()) {}

    // The message reads like "a.json: pieces[2].size: missing". ReadStageCatalogue calls this too,
    // for clashes between files that no single stage can show.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw StageContentError(file_ + ": " + field + ": " + problem);
    }

    // With inCatalogue false only the index goes unchecked. Pieces runs before the count of ends,
    // so a misspelt kind is named itself and not reported as a missing end.
    void Stage(const StageFile& stage, bool inCatalogue = true) const {
        // The id names resources ("Stages/<id>"), so it stays a plain word.
        if (stage.id.empty()) Fail("id", "missing");
        if (!IsWord(stage.id)) Fail("id", "'" + stage.id + "' may hold only a-z, 0-9, '-' and '_'");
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
        Keys(stage.pieces);
    }

private:
    struct Named {
        std::string field;
        std::string kind;
    };

    // Lists the pieces depth first, each carrier before what it carries, with paths like
    // "pieces[2].pieces[0]". The pointers lead into the caller's vectors, so the list is good only
    // while those stay unchanged.
    static void Gather(const std::vector<StagePieceFile>& pieces, const std::string& field,
                       std::vector<std::pair<const StagePieceFile*, std::string>>& out) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const std::string here = field + "[" + std::to_string(i) + "]";
            out.emplace_back(&pieces[i], here);
            Gather(pieces[i].pieces, here + ".pieces", out);
        }
    }

    // Ids are unique in the stage; a key names one of them, a piece it can open.
    void Keys(const std::vector<StagePieceFile>& pieces) const {
        std::vector<std::pair<const StagePieceFile*, std::string>> all;
        Gather(pieces, "pieces", all);
        std::map<std::string, Named> named;
        // The first pass gathers the ids before a key is looked up, so a star may open a piece
        // that stands later in the file.
        for (const auto& [piece, field] : all) {
            if (piece->id.empty()) continue;
            if (!IsWord(piece->id))
                Fail(field + ".id", "'" + piece->id + "' may hold only a-z, 0-9, '-' and '_'");
            // emplace leaves an existing entry alone, so on a duplicate `it` is the earlier piece
            // and the error can name both places.
            if (const auto [it, added] = named.emplace(piece->id, Named{field, piece->kind}); !added)
                Fail(field + ".id", "'" + piece->id + "' is already the id of " + it->second.field);
        }
        for (const auto& [piece, field] : all) {
            if (piece->opens.empty()) continue;
            if (piece->kind != "star") Fail(field + ".opens", "only a star can open a piece");
            const auto it = named.find(piece->opens);
            if (it == named.end())
                Fail(field + ".opens", "no piece of the stage has the id '" + piece->opens + "'");
            const std::string& kind = it->second.kind;
            if (kind != "rotor" && kind != "obstacle" && kind != "moving")
                Fail(field + ".opens", "'" + piece->opens + "' is a " + kind +
                                           "; a key stops a rotor or opens an obstacle or moving gate");
            // Each rfind at 0 asks whether one path begins with the other plus a dot, which means
            // lying inside it. A star at "pieces[2].pieces[0]" that opens the rotor at "pieces[2]"
            // is refused, because its path begins with "pieces[2].".
            if (it->second.field.rfind(field + ".", 0) == 0 || field.rfind(it->second.field + ".", 0) == 0)
                Fail(field + ".opens", "a key cannot open what carries it, nor ride on what it opens");
        }
    }

    void Pieces(const std::vector<StagePieceFile>& pieces, const std::string& field, bool onStageRoot) const {
        if (pieces.empty()) Fail(field, "no pieces");
        for (std::size_t i = 0; i < pieces.size(); ++i)
            Piece(pieces[i], field + "[" + std::to_string(i) + "]", onStageRoot);
    }

    void Piece(const StagePieceFile& piece, const std::string& field, bool onStageRoot) const {
        InRange(piece.angle, -kMaxAngle, kMaxAngle, field + ".angle");
        // Fields of other kinds would be ignored; a misplaced one is a mistake worth naming.
        if (piece.phase != 0 && piece.kind != "moving" && piece.kind != "rotor")
            Fail(field + ".phase", "only a moving piece or a rotor has a phase");
        if (piece.blink.blinks() && piece.kind != "obstacle")
            Fail(field + ".blink", "only an obstacle blinks");
        if (piece.factor != 1 && piece.kind != "speed")
            Fail(field + ".factor", "only a speed band has a factor");
        InRange(piece.phase, 0, 1, field + ".phase");
        if (piece.phase >= 1) Fail(field + ".phase", "must be below 1 (a whole cycle is 0 again)");
        // One value set is enough to count as blinking: on = 1 with off left at 0 fails the lower
        // bound for off. All three at 0 mean always on and skip these bounds.
        if (piece.blink.blinks()) {
            InRange(piece.blink.on, kMinBlinkSeconds, kMaxBlinkSeconds, field + ".blink.on");
            InRange(piece.blink.off, kMinBlinkSeconds, kMaxBlinkSeconds, field + ".blink.off");
            InRange(piece.blink.phase, 0, 1, field + ".blink.phase");
            if (piece.blink.phase >= 1)
                Fail(field + ".blink.phase", "must be below 1 (a whole cycle is 0 again)");
        }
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
            // Written as !(speed > 0) so that NaN, for which the comparison is false, is refused
            // along with 0 and negative speeds.
            if (!(piece.speed > 0) || piece.speed > kMaxSpeed)
                Fail(field + ".speed",
                     "must be above 0 and at most " + Text(kMaxSpeed) + " (paths per second)");
            InRange(piece.restTime, 0, kMaxRestTime, field + ".restTime");
            // Speed counts whole paths a second, so the y distance times speed is the vertical
            // speed: from y 0 to y 5 at speed 4 gives 20, the most allowed, and at speed 5 gives
            // 25, which is refused. Sideways travel does not count.
            if (std::abs(piece.to[1] - piece.from[1]) * piece.speed > kMaxVerticalSpeed)
                Fail(field + ".speed", "along y it travels " +
                                           Text(std::abs(piece.to[1] - piece.from[1]) * piece.speed) +
                                           " units a second; at most " + Text(kMaxVerticalSpeed));
            if (!piece.pieces.empty()) Pieces(piece.pieces, field + ".pieces", false);
        } else if (piece.kind == "rotor") {
            Point(piece.position, field + ".position");
            InRange(piece.degreesPerSecond, -kMaxTurnRate, kMaxTurnRate, field + ".degreesPerSecond");
            // 0 lies inside the range above, and it is also the default of a field that was left
            // out.
            if (piece.degreesPerSecond == 0) Fail(field + ".degreesPerSecond", "missing or 0");
            Pieces(piece.pieces, field + ".pieces", false);
        } else if (piece.kind == "speed") {
            Point(piece.position, field + ".position");
            Size(piece.size, field + ".size");
            if (!onStageRoot)
                Fail(field + ".kind",
                     "a speed band lies still on the stage, not on a moving piece or a rotor");
            if (piece.angle != 0) Fail(field + ".angle", "a speed band lies level: 0");
            InRange(piece.factor, kMinSpeedFactor, kMaxSpeedFactor, field + ".factor");
        } else if (piece.kind.empty()) {
            Fail(field + ".kind", "missing");
        } else {
            Fail(field + ".kind", "unknown kind '" + piece.kind +
                                      "' (obstacle, moving, breakable, star, end, rotor or speed)");
        }
    }

    static std::string Text(float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
        return text;
    }
    // The finite test must come first: NaN is neither below low nor above high, so the comparison
    // alone would let it through. Both ends are allowed.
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
    // Parse errors are rethrown as StageContentError with the file's name in front, so a caller
    // has one type to catch for bad content.
    try {
        stage = Engine::FromJson<StageFile>(ReadText(file));
    } catch (const Engine::JsonError& error) {
        throw StageContentError(file.string() + ": " + error.what());
    }
    checker.Stage(stage);
    return stage;
}

// The source text passes through a path on its way into Checker and comes out as the prefix of the
// messages; no file is opened.
void CheckGeneratedStage(const StageFile& stage, const std::string& source) {
    Checker(source).Stage(stage, false);
}

// Expects a stage that has passed the checks, as it reads position and size without testing their
// length. Movers and rotors are skipped with all they carry, because their place changes over
// time.
std::vector<std::string> SceneryPieces(const StageFile& stage) {
    std::vector<std::string> scenery;
    for (std::size_t i = 0; i < stage.pieces.size(); ++i) {
        const StagePieceFile& piece = stage.pieces[i];
        if (piece.kind != "obstacle" && piece.kind != "breakable") continue;
        const double turn = static_cast<double>(piece.angle) * 3.14159265358979323846 / 180;
        // Half the turned box's width: how far either side of its centre it reaches along x.
        const double reach =
            std::abs(std::cos(turn)) * piece.size[0] / 2 + std::abs(std::sin(turn)) * piece.size[1] / 2;
        // Distance from x = 0 to the near edge. A 4 by 1 obstacle at x = 3 reaches 2 when level,
        // leaving 1; turned 90 degrees it reaches 0.5, leaving 2.5. A box lying across x = 0 gives
        // a negative gap and so is not scenery.
        const double gap = std::abs(static_cast<double>(piece.position[0])) - reach;
        if (gap <= static_cast<double>(GameplayTuning::kBallRadius)) continue;
        char text[160];
        std::snprintf(
            text, sizeof text,
            "pieces[%zu]: scenery, not a challenge: this %s ends %.2f units from the ball's way (x = 0), "
            "beyond the ball's radius",
            i, piece.kind.c_str(), gap);
        scenery.emplace_back(text);
    }
    return scenery;
}

// Looks only in the folder itself, not in subfolders. The first bad file ends the read, so the
// caller gets a whole catalogue or an exception.
std::vector<StageFile> ReadStageCatalogue(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder))
        throw StageContentError(folder.string() + ": the stage folder does not exist");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting by path makes the same file take the blame each time
    // two of them clash, namely the later one.
    std::sort(files.begin(), files.end());

    std::vector<StageFile> stages;
    // Needed after the loop too, so that a gap found among the sorted stages can be traced back to
    // its file.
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
    // Indices are at least 1, unique and sorted here, so the first stage whose index is not its
    // place plus one marks a gap. With 1, 2 and 4, the third stage has 4 where 3 is expected, and
    // its file is named.
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (stages[i].index != static_cast<std::int32_t>(i + 1))
            Checker(fileOfIndex.at(stages[i].index))
                .Fail("index", std::to_string(stages[i].index) + " leaves a gap: the catalogue runs 1 to " +
                                   std::to_string(stages.size()) + " without holes");
    }
    return stages;
}

}  // namespace Gravlo::Content
