#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "apps/sim/PlayerFigures.h"
#include "game/planning/StageFigures.h"

namespace Gravlo::Gameplay {
class StageInfo;
}

namespace Gravlo::Sim {

// The difficulty measure of the stage catalogue: each stage built from its template and run with the
// real pieces, the ball as the stages are laid out for it (docs/gameplay.md), through StagePlanner.
namespace StageReport {

constexpr float kMargin = 0.15f;          // room a good player is left around the ball, as autoplay
constexpr double kRecordSeconds = 70;     // how long each stage is run
constexpr double kDepartureSeconds = 10;  // plain holds leave at every physics step of this span
constexpr int kReflexTries = 8;           // seeds 1 to 8

struct Row {
    int index = 0;
    std::string id;
    std::string name;
    std::string difficultyLabel;  // the stage file's "easy", "normal" or "hard"
    Planning::StageFigures figures;
    PlayerFigures player;
    std::vector<std::string> motifs;   // StageMotifs::MotifNames of the stage's file
    std::vector<std::string> scenery;  // Content::SceneryPieces of it
};

// Measures one stage of the registered content; the engine's scene must be free to build it in.
Planning::StageFigures Measure(const Gameplay::StageInfo& info);
struct Measured {
    Planning::StageFigures figures;
    PlayerFigures player;
};
// The same, with the reflex player's tries, the rotor waits and the tight gates on the same run.
Measured MeasureWithPlayer(const Gameplay::StageInfo& info);
// Every stage of the registered catalogue, in catalogue order; the motifs and scenery come from the
// stage files of `contentFolder`, the folder the catalogue was registered from.
std::vector<Row> MeasureCatalogue(const std::filesystem::path& contentFolder);

std::string JsonLine(const Row& row);
// A Markdown table, one row a stage, with a bar of its difficulty: readable as text too.
std::string Table(const std::vector<Row>& rows);
// Replaces the table between the report's markers in a Markdown file (docs/stages.md); throws
// std::runtime_error naming the file when it cannot be read or has no markers.
void WriteTableInto(const std::filesystem::path& file, const std::vector<Row>& rows);

}  // namespace StageReport

}  // namespace Gravlo::Sim
