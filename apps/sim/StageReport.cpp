#include "apps/sim/StageReport.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "content/stages/DailyStages.h"
#include "content/stages/StageCatalogue.h"
#include "engine/JsonWriter.h"
#include "game/gameplay/StageInfo.h"
#include "game/planning/StageMeasure.h"

namespace Gravlo::Sim::StageReport {

namespace {

constexpr const char* kTableStart = "<!-- stage-report: begin -->";
constexpr const char* kTableEnd = "<!-- stage-report: end -->";
constexpr double kOpenSeconds = 10;  // a window this long is no gate at all

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A window as long as the whole run means nothing ever closes that way.
std::string Window(bool won, double seconds) {
    if (!won) return "–";
    return seconds >= kOpenSeconds ? "open" : Fixed(seconds, 2);
}

// Half a block per half point of difficulty.
std::string Bar(double difficulty) {
    const int halves = static_cast<int>(std::lround(difficulty * 2));
    std::string bar;
    for (int i = 0; i < halves / 2; ++i) bar += "█";
    if (halves % 2) bar += "▌";
    return bar;
}

}  // namespace

Planning::StageFigures Measure(const Gameplay::StageInfo& info) {
    return Planning::MeasureStage(*info.stageObject(), Content::LaidOutBall(),
                                  {kMargin, kRecordSeconds, kDepartureSeconds});
}

std::vector<Row> MeasureCatalogue() {
    std::vector<Row> rows;
    for (const auto& info : Content::LoadStageCatalogue())
        rows.push_back({info->stageIndex(), info->id(), info->GetName(),
                        Content::DifficultyLabel(info->difficulty()), Measure(*info)});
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
    row.figures.WriteMembers(json);
    json.EndObject();
    return json.text();
}

std::string Table(const std::vector<Row>& rows) {
    std::string table =
        "| # | stage | label | quickest win (s) | plain hold wins | narrowest window (s) | tightest gate (s) "
        "| stops | stars (reachable / need a wait) | difficulty |\n"
        "|---:|---|---|---:|---:|---:|---:|---:|---:|---|\n";
    for (const Row& row : rows) {
        const Planning::StageFigures& f = row.figures;
        table += "| " + std::to_string(row.index) + " | " + row.name + " | " + row.difficultyLabel + " | " +
                 (f.won ? Fixed(f.quickestSeconds, 1) : "not won (" + Fixed(f.deepest, 1) + " down)") +
                 " | " + std::to_string(static_cast<int>(std::lround(f.holdShare * 100))) + " % | " +
                 Window(f.won, f.narrowestWindow) + " | " + Window(f.won, f.tightestGate) + " | " +
                 std::to_string(f.stops) + " | " + std::to_string(f.starsReachable) + " of " +
                 std::to_string(f.stars) + " / " + std::to_string(f.starsNeedingWait) + " | " +
                 Fixed(f.difficulty, 1) + " " + Bar(f.difficulty) + " |\n";
    }
    return table;
}

void WriteTableInto(const std::filesystem::path& file, const std::vector<Row>& rows) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    in.close();
    const std::size_t start = text.find(kTableStart);
    const std::size_t end = start == std::string::npos ? start : text.find(kTableEnd, start);
    if (end == std::string::npos)
        throw std::runtime_error(file.string() + ": no \"" + kTableStart + "\" … \"" + kTableEnd +
                                 "\" lines to put the table between");
    const std::string head = text.substr(0, start) + kTableStart + "\n\n";
    const std::string updated = head + Table(rows) + "\n" + text.substr(end);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << updated;
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace Gravlo::Sim::StageReport
