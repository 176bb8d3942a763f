// The stage file's fields for the newer mechanics: each bound is refused with the file and the field,
// and the scenery check names the static pieces the ball can never touch (the shipped stages have none).

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/stages/StageContentError.h"
#include "content/stages/StageFileReader.h"

namespace {

using namespace Gravlo::Content;

// Puts small hand-written stages through the stage reader and through the scenery check, comparing
// what comes back with tables of cases. For the reader, piece JSON is wrapped into a whole stage,
// written to a temporary file, read, and reduced to an error string that is empty on success. For
// the scenery check, stages are built directly as structs, so the reader's own refusals play no
// part. The closing end piece goes after the pieces under test, which therefore keep their indices
// from pieces[0] on. A last test runs the same scenery check over the stage catalogue in the
// default content folder.
std::string MechanicsStageWith(const std::string& pieces) {
    return R"({"id": "mechanics", "name": "Mechanics", "index": 1, "difficulty": "easy", "pieces": [)" +
           pieces + R"(, {"kind": "end", "position": [0, -20], "size": [6, 1]}]})";
}

// The error a stage with these pieces is refused with; empty when it is read.
std::string MechanicsErrorOf(const std::string& pieces) {
    // The process id keeps test processes running side by side from writing over each other's
    // file. The .json ending matters too, because the test looks for it in the error just before
    // the field.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gravlo-mechanics-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(file) << MechanicsStageWith(pieces);
    std::string error;
    try {
        // The stage that is read is dropped, since only a refusal counts here. An exception of
        // another type is not caught, so it fails the test instead of passing for a refusal.
        ReadStageFile(file);
    } catch (const StageContentError& refused) {
        error = refused.what();
    }
    // Reached after a good read and after a refusal alike, so the next row, which uses the same
    // path, starts without the file.
    std::filesystem::remove(file);
    return error;
}

TEST(StageMechanicsReader, EachNewFieldIsReadWithinItsBoundsAndRefusedBeyondThemNamingTheField) {
    // Shared by several rows: placed after a star it shows that opens may name a piece further
    // down the list, and placed twice it makes a duplicate id, which is reported at the second
    // one, pieces[1].id.
    const char* const gate = R"({"kind": "obstacle", "id": "gate", "position": [0, -8], "size": [2, 0.4]})";
    // Bounds are pinned by a value on each side where both matter: phase 0.99 is read and 1
    // refused, speed 5 is read and 5.1 refused, blink.on 0.3 is read and 0.29 refused. Other rows
    // put a valid value on a kind of piece that does not take the field.
    const struct {
        std::string pieces;
        std::string field;  // empty: read
    } cases[] = {
        {R"({"kind": "rotor", "position": [0, -5], "degreesPerSecond": 30, "phase": 0.99,
             "pieces": [{"kind": "obstacle", "position": [1, 0], "size": [1, 0.3]}]})",
         ""},
        {R"({"kind": "rotor", "position": [0, -5], "degreesPerSecond": 30, "phase": 1,
             "pieces": [{"kind": "obstacle", "position": [1, 0], "size": [1, 0.3]}]})",
         "pieces[0].phase"},
        {R"({"kind": "moving", "from": [0, -5], "to": [0, -9], "size": [1, 0.3], "phase": -0.1})",
         "pieces[0].phase"},
        {R"({"kind": "obstacle", "position": [0, -5], "size": [1, 0.3], "phase": 0.5})", "pieces[0].phase"},
        {R"({"kind": "moving", "from": [0, -5], "to": [0, -9], "size": [1, 0.3], "speed": 5})", ""},
        {R"({"kind": "moving", "from": [0, -5], "to": [0, -9], "size": [1, 0.3], "speed": 5.1})",
         "pieces[0].speed"},
        {R"({"kind": "obstacle", "position": [0, -5], "size": [1, 0.3], "blink": {"on": 0.3, "off": 60, "phase": 0.5}})",
         ""},
        {R"({"kind": "obstacle", "position": [0, -5], "size": [1, 0.3], "blink": {"on": 0.29, "off": 1}})",
         "pieces[0].blink.on"},
        {R"({"kind": "obstacle", "position": [0, -5], "size": [1, 0.3], "blink": {"on": 1}})",
         "pieces[0].blink.off"},
        {R"({"kind": "obstacle", "position": [0, -5], "size": [1, 0.3], "blink": {"on": 1, "off": 1, "phase": 1}})",
         "pieces[0].blink.phase"},
        {R"({"kind": "breakable", "position": [0, -5], "size": [1, 0.3], "blink": {"on": 1, "off": 1}})",
         "pieces[0].blink"},
        {R"({"kind": "speed", "position": [0, -5], "size": [6, 2], "factor": 0.5})", ""},
        {R"({"kind": "speed", "position": [0, -5], "size": [6, 2], "factor": 2.01})", "pieces[0].factor"},
        {R"({"kind": "speed", "position": [0, -5], "size": [6, 2], "factor": 1.5, "angle": 10})",
         "pieces[0].angle"},
        {R"({"kind": "rotor", "position": [0, -5], "degreesPerSecond": 30,
             "pieces": [{"kind": "speed", "position": [0, 0], "size": [1, 1], "factor": 2}]})",
         "pieces[0].pieces[0].kind"},
        {R"({"kind": "obstacle", "position": [0, -5], "size": [1, 0.3], "factor": 2})", "pieces[0].factor"},
        {std::string(R"({"kind": "star", "position": [0, -4], "opens": "gate"}, )") + gate, ""},
        {R"({"kind": "star", "position": [0, -4], "opens": "nowhere"})", "pieces[0].opens"},
        {std::string(R"({"kind": "breakable", "id": "pane", "position": [0, -6], "size": [1, 0.3]},
             {"kind": "star", "position": [0, -4], "opens": "pane"})"),
         "pieces[1].opens"},
        {std::string(R"({"kind": "obstacle", "position": [0, -4], "size": [1, 0.3], "opens": "gate"}, )") +
             gate,
         "pieces[0].opens"},
        {std::string(gate) + ", " + gate, "pieces[1].id"},
        {R"({"kind": "obstacle", "id": "Gate!", "position": [0, -5], "size": [1, 0.3]})", "pieces[0].id"},
        {R"({"kind": "rotor", "id": "hub", "position": [0, -5], "degreesPerSecond": 30,
             "pieces": [{"kind": "star", "position": [1, 0], "opens": "hub"}]})",
         "pieces[0].pieces[0].opens"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.pieces);
        const std::string error = MechanicsErrorOf(row.pieces);
        if (row.field.empty()) {
            EXPECT_EQ(error, "");
        } else {
            // The text on both sides pins the whole path. Without the leading part, an error at
            // pieces[0].pieces[0].opens would also satisfy a row expecting pieces[0].opens;
            // without the trailing colon, pieces[0].blink would match pieces[0].blink.on.
            EXPECT_NE(error.find(".json: " + row.field + ": "), std::string::npos) << error;
        }
    }
}

StageFile MechanicsStageOf(std::vector<StagePieceFile> pieces) {
    StageFile stage;
    stage.pieces = std::move(pieces);
    return stage;
}

// Only the kind, the x position, the width and the angle vary; y and the 0.4 height are fixed, so
// a case turns on how far the piece reaches sideways.
StagePieceFile MechanicsPiece(const char* kind, float x, float width, float angle = 0) {
    StagePieceFile piece;
    piece.kind = kind;
    piece.position = {x, -5};
    piece.size = {width, 0.4f};
    piece.angle = angle;
    return piece;
}

TEST(StageMechanicsReader, AStaticPieceTheBallCanNeverTouchIsNamedAsScenery) {
    // The way runs along x = 0 and a piece extends half its width to each side of its position.
    // The bar at 2.3 with width 4 starts at 0.3 and can be touched; the wall at 3 with width 2
    // starts at 2 and cannot. Turned by 90 degrees, the wall at 1.5 spans only its 0.4 height, so
    // it starts at 1.3.
    const struct {
        const char* name;
        StagePieceFile piece;
        bool scenery;
    } cases[] = {
        {"a bar across the way", MechanicsPiece("obstacle", 0, 2), false},
        {"a bar whose end is within the ball's radius", MechanicsPiece("obstacle", 2.3f, 4), false},
        {"a wall beside the way", MechanicsPiece("obstacle", 3, 2), true},
        {"a breakable beside the way", MechanicsPiece("breakable", -3, 2), true},
        {"a wall turned upright beside the way", MechanicsPiece("obstacle", 1.5f, 2, 90), true},
        {"the same wall flat, reaching the way", MechanicsPiece("obstacle", 1.5f, 2.5f), false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> scenery = SceneryPieces(MechanicsStageOf({row.piece}));
        EXPECT_EQ(!scenery.empty(), row.scenery);
        if (row.scenery) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test.
            EXPECT_EQ(scenery.front().rfind("pieces[0]: scenery, not a challenge", 0), 0u) << scenery.front();
        }
    }
    // A wall that rides a rotor or a mover moves and is left to the planner.
    StagePieceFile rotor;
    // The bar stays within about 0.54 of a pivot at x = 3, so it is as far from the way as the
    // walls above, and only its turning keeps it out of the list.
    rotor.kind = "rotor";
    rotor.position = {3, -5};
    rotor.pieces = {MechanicsPiece("obstacle", 0, 1)};
    EXPECT_TRUE(SceneryPieces(MechanicsStageOf({rotor})).empty());
}

// The shipped stages hold no scenery: every static piece can touch the ball, so a new stage adds none
// unnoticed.
TEST(StageMechanicsReader, TheShippedStagesHoldNoScenery) {
    // Gathered over the whole catalogue before the check, so one failure lists every offending
    // piece as its stage id and path, the line being cut at its first colon.
    std::vector<std::string> found;
    for (const StageFile& stage : ReadStageCatalogue(DefaultContentFolder() / "data" / "stages"))
        for (const std::string& line : SceneryPieces(stage))
            found.push_back(stage.id + " " + line.substr(0, line.find(':')));
    EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
