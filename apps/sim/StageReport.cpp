/*
 * Runs each stage in the engine for a fixed span, turns the recorded run into planner and player
 * figures, and prints them as JSON or as a Markdown table. MeasureCatalogue drives the work: it
 * joins each registered stage to its file by id and measures the stages one after another in the
 * same engine scene. MeasureWithPlayer records a single timeline and takes both sets of figures
 * from it, so they describe the same run. The rows then go to JsonLine, or through Table into the
 * marked part of a document.
 */
#include "apps/sim/StageReport.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "apps/sim/ReflexPlayer.h"
#include "content/Content.h"
#include "content/stages/DailyStages.h"
#include "content/stages/StageCatalogue.h"
#include "content/stages/StageFileReader.h"
#include "content/stages/StageMotifs.h"
#include "engine/JsonWriter.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "game/gameplay/StageInfo.h"
#include "game/gameplay/StageObject.h"
#include "game/planning/StageMeasure.h"

namespace Gravlo::Sim::StageReport {

namespace {

constexpr const char* kTableStart = "<!-- stage-report: begin -->";
constexpr const char* kTableEnd = "<!-- stage-report: end -->";
// The same number as kDepartureSeconds, but a separate constant: changing one does not move the
// other.
constexpr double kOpenSeconds = 10;  // a window this long is no gate at all

// Rounds to the given decimals, so 3.14159 with 2 gives "3.14". Text beyond 31 characters is cut,
// not written past the buffer.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A window as long as the whole run means nothing ever closes that way.
std::string Window(bool won, double seconds) {
    if (!won) return "–";
    // The limit is tested before rounding, so 9.996 still prints as "10.00" while 10 prints as
    // "open".
    return seconds >= kOpenSeconds ? "open" : Fixed(seconds, 2);
}

// Half a block per half point of difficulty.
std::string Bar(double difficulty) {
    // A difficulty of 3.3 doubles to 6.6 and rounds to 7 halves: three full blocks and one half.
    // Zero gives an empty bar.
    const int halves = static_cast<int>(std::lround(difficulty * 2));
    std::string bar;
    for (int i = 0; i < halves / 2; ++i) bar += "█";
    if (halves % 2) bar += "▌";
    return bar;
}

void WriteStrings(Engine::JsonWriter& json, const char* key, const std::vector<std::string>& values) {
    json.Key(key);
    json.BeginArray();
    for (const std::string& value : values) json.String(value);
    json.EndArray();
}

}  // namespace

Planning::StageFigures Measure(const Gameplay::StageInfo& info) {
    return Planning::MeasureStage(*info.stageObject(), Content::LaidOutBall(),
                                  {kMargin, kRecordSeconds, kDepartureSeconds});
}

// As Planning::MeasureStage, keeping the timeline and the rotors for the player's figures.
Measured MeasureWithPlayer(const Gameplay::StageInfo& info) {
    // The one step length used for ticking, for step counts and for turning steps back into
    // seconds; mixing in another would skew the figures.
    const float step = Engine::Time::fixedDeltaTime();
    Engine::Node& root = Engine::Instantiate(*info.stageObject());
    const auto* stageObject = root.GetComponent<Gameplay::StageObject>();
    if (!stageObject) {
        Engine::Runtime::Destroy(root);
        Engine::Runtime::FlushDestroyed();
        throw std::runtime_error("Stage template " + root.name() + " has no StageObject on its root");
    }
    Planning::StagePlanner planner(*stageObject, Content::LaidOutBall(), kMargin);
    // Taken before Record starts ticking, so the sweeps are read from the stage as it was built.
    const std::vector<Sweep> sweeps = RotorSweeps(*stageObject);
    // The engine advances through the callback. Rounding matters because the float step is inexact
    // and a quotient just under a whole number would lose a step; at 0.02 s, 70 s makes 3500
    // steps.
    const Planning::StageTimeline timeline = planner.Record(
        [step] { Engine::Runtime::Tick(step); }, static_cast<int>(std::lround(kRecordSeconds / step)));
    Measured measured;
    measured.figures = Planning::MeasureTimeline(
        timeline, planner.ball().step, step, static_cast<std::size_t>(std::lround(kDepartureSeconds / step)));
    PlayerFigures& player = measured.player;
    player.reflexTries = kReflexTries;
    player.reflexWins = ReflexWins(timeline, step, kReflexTries);
    // The timeline is asked by depth index, which DistanceAt turns into the distance that InSweep
    // needs.
    player.rotorWaitSeconds = StoppedSecondsWhere(timeline, step, [&](std::size_t depth) {
        return InSweep(sweeps, planner.ball(), planner.DistanceAt(depth));
    });
    player.tightGates = TightGates(timeline, step);
    const Planning::StageFigures& f = measured.figures;
    // A stage without a win scores 0 and ScoreOf is not called. The reflex wins and tries must be
    // filled in before reflexShare() is read here.
    player.score = f.won ? ScoreOf(f.holdShare, f.tightestGate, f.stops, player.reflexShare(),
                                   player.rotorWaitSeconds, player.tightGates)
                         : 0;
    // The stage goes only after the last use of the planner and stageObject, and one more tick
    // runs before another stage can be built.
    Engine::Runtime::Destroy(root);
    Engine::Runtime::Tick(step);
    return measured;
}

std::vector<Row> MeasureCatalogue(const std::filesystem::path& contentFolder) {
    // The files are read once for the whole catalogue, not once a stage.
    std::map<std::string, Content::StageFile> files;
    for (Content::StageFile& stage : Content::ReadStageCatalogue(contentFolder / "data" / "stages"))
        files.emplace(stage.id, std::move(stage));
    std::vector<Row> rows;
    for (const auto& info : Content::LoadStageCatalogue()) {
        Measured measured = MeasureWithPlayer(*info);
        // Filled by position, so the order must follow Row's fields; swapped strings would still
        // compile. The two empty lists are the motifs and scenery.
        Row row{info->stageIndex(),
                info->id(),
                info->GetName(),
                Content::DifficultyLabel(info->difficulty()),
                measured.figures,
                measured.player,
                {},
                {}};
        // A stage with no matching file keeps its row, with both lists empty.
        if (const auto file = files.find(row.id); file != files.end()) {
            row.motifs = Content::StageMotifs::MotifNames(file->second);
            row.scenery = Content::SceneryPieces(file->second);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string JsonLine(const Row& row) {
    Engine::JsonWriter json;
    json.BeginObject();
    json.Key("index");
    json.Integer(row.index);
    json.Key("id");
    json.String(row.id);
    json.Key("name");
    json.String(row.name);
    json.Key("label");
    json.String(row.difficultyLabel);
    // Both calls write into the object already open, so their keys sit beside "index" and "id" and
    // must not repeat them.
    row.figures.WriteMembers(json);
    row.player.WriteMembers(json);
    WriteStrings(json, "motifs", row.motifs);
    // Left out when empty, whereas "motifs" is written even as an empty array.
    if (!row.scenery.empty()) WriteStrings(json, "scenery", row.scenery);
    json.EndObject();
    return json.text();
}

std::string Table(const std::vector<Row>& rows) {
    std::string table =
        "| # | stage | label | quickest win (s) | plain hold wins | narrowest window (s) | tightest gate (s) "
        "| stops | stars (reachable / need a wait) | planner difficulty | reflex wins | stopped among arms "
        "(s) "
        "| tight gates | score |\n"
        "|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const Row& row : rows) {
        const Planning::StageFigures& f = row.figures;
        // The cells must keep the header's order. Without a win, the first figure gives the
        // deepest point reached instead of a time. A hold share of 0.125 shows as 13 %.
        table += "| " + std::to_string(row.index) + " | " + row.name + " | " + row.difficultyLabel + " | " +
                 (f.won ? Fixed(f.quickestSeconds, 1) : "not won (" + Fixed(f.deepest, 1) + " down)") +
                 " | " + std::to_string(static_cast<int>(std::lround(f.holdShare * 100))) + " % | " +
                 Window(f.won, f.narrowestWindow) + " | " + Window(f.won, f.tightestGate) + " | " +
                 std::to_string(f.stops) + " | " + std::to_string(f.starsReachable) + " of " +
                 std::to_string(f.stars) + " / " + std::to_string(f.starsNeedingWait) + " | " +
                 Fixed(f.difficulty, 1) + " | " + std::to_string(row.player.reflexWins) + " of " +
                 std::to_string(row.player.reflexTries) + " | " + Fixed(row.player.rotorWaitSeconds, 1) +
                 " | " + std::to_string(row.player.tightGates) + " | " + Fixed(row.player.score, 1) + " " +
                 Bar(row.player.score) + " |\n";
    }
    return table;
}

void WriteTableInto(const std::filesystem::path& file, const std::vector<Row>& rows) {
    // Binary mode here and on writing keeps the document's line endings as they are.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    in.close();
    const std::size_t start = text.find(kTableStart);
    // The end marker counts only after the start marker. A missing start passes its npos on, so
    // one check covers both cases.
    const std::size_t end = start == std::string::npos ? start : text.find(kTableEnd, start);
    if (end == std::string::npos)
        throw std::runtime_error(file.string() + ": no \"" + kTableStart + "\" … \"" + kTableEnd +
                                 "\" lines to put the table between");
    // Both markers are written back, so the next run can find them; the blank line sets the table
    // apart from the marker.
    const std::string head = text.substr(0, start) + kTableStart + "\n\n";
    // The whole text is built before the file is opened for writing, which empties it.
    const std::string updated = head + Table(rows) + "\n" + text.substr(end);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << updated;
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace Gravlo::Sim::StageReport
