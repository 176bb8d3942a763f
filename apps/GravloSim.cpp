// gravlo-sim: the game headless, on the same content, driven by a script of commands.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/sim/Autoplay.h"
#include "apps/sim/CatalogueChecks.h"
#include "apps/sim/CommandLine.h"
#include "apps/sim/DailyReport.h"
#include "apps/sim/ScriptRunner.h"
#include "apps/sim/SimSession.h"
#include "apps/sim/StageReport.h"
#include "content/Content.h"
#include "content/stages/DailyStages.h"
#include "engine/Log.h"
#include "game/daily/DailyClock.h"

namespace {

// The bounds quoted in this text are typed by hand, so a change to the constants below or to
// DailyReport::kMostDays has to be repeated here. The raw string ends at the first closing
// parenthesis directly followed by a double quote; the text itself must not contain that pair.
constexpr const char* kUsage = R"(usage: gravlo-sim [options]
Runs Gravlo headless, driven by a script of commands (from --script FILE, else standard input).

options:
  --content DIR        content folder (default: the shipped content)
  --data-dir DIR       folder of the save database save.db and analytics.jsonl
                       (default: the per-user data folder, ~/.local/share/gravlo)
  --device-model NAME  device model name (part of the save's key)
  --seed N             seed of the random draws, 0 to 4294967295 (default 1)
  --dt SECONDS         frame length, 0.001 to 1 (default 1/60)
  --script FILE        commands to run (default: standard input)
  --ads MODE           simulated rewarded-video network: ready (a video loads in 1 s and is watched
                       to the end; the default), instant, never (never loads), fail, skip
  --autoplay N         instead of a script, a bot plays until it has won N stages, 1 to 1000 (retrying
                       lost ones, pressing the popups' buttons, taking offered skins for a video)
  --report             after --autoplay, print one JSON line: {"won","lost","stars","winsPerSkin",
                       "frames","gameSeconds","wallSeconds","speedup"}
  --stage-report       instead of a script, measure every stage of the catalogue with the autoplay's
                       planner: one JSON line each, then the same as a table (docs/stages.md)
  --docs FILE          with --stage-report, also put the table into FILE between its report markers
  --stage-check        instead of a script, measure the catalogue and check it against the catalogue's
                       rules (docs/stages.md, "The curve"): one line for each rule a stage breaks, then
                       exit 1; with none, a one-line summary and exit 0
  --daily              make and offer the daily stage, for the daily command; its check runs about
                       70 s of frames per draw before the game starts, which the frame count and the
                       clock then include (the window and the web game always offer it)
  --today YYYY-MM-DD   the date the run plays in (the daily stage, the streak; implies --daily);
                       default: the device's
  --daily-report       instead of a script, make the daily stage of each date from --from on for --days
                       days: one JSON line each (date, signature, draw, the planner's figures)
  --from YYYY-MM-DD    with --daily-report, the first date (default: today)
  --days N             with --daily-report, how many dates, 1 to 3660 (default 1)

commands (one per line; blank lines and # comments are skipped):
  frames N              run N frames, 0 to 1000000
  wait SECONDS          run frames for that much game time, 0 to 3600
  press [FINGER]        put a finger (0 to 9, default 0) down on the play area
  release [FINGER]      lift it
  hold SECONDS          press, wait (0 to 3600), release
  tap NAME              tap the active button or toggle whose node is NAME (docs/ui-controls.md)
  until COND [TIMEOUT]  run frames until COND holds (timeout 0 to 3600 s of game time, default 60);
                        COND is initialized, nopopup, popup TYPE[|TYPE...] or stage N (1 to 1000000)
  focus lost|gained     application focus notification
  pause | resume        application pause notifications
  quit                  application quit notification (saves), then end the run
  daily                 start today's daily stage in place of the story's (with --daily or --today)
  state                 print one JSON line describing the game
Every number is finite and within its bounds, and a count is written out ("1000", not "1e3"). A bad
line prints "line N: <what>" to stderr and exits 1; a bad option prints what is wrong and exits 2.
)";

// The bounds of the numeric options. A frame shorter than 1 ms makes an hour's wait billions of
// frames; one longer than 1 s runs 50 physics steps a frame and skips most of what a player sees.
constexpr long long kLastSeed = 4294967295;  // the random draws take an unsigned 32-bit seed
// At this bound an hour's wait is 3600 / 0.001 = 3.6 million frames.
constexpr double kShortestFrame = 0.001;
constexpr double kLongestFrame = 1;
// Small enough for Parse to narrow the count to int without loss.
constexpr long long kMostStagesToWin = 1000;

// The kind of run is spread over four fields: stageReport, stageCheck, dailyReport and autoplay
// above 0. Parse refuses any two of them together; with none set, main runs a script.
struct Options {
    Gravlo::Sim::LaunchOptions launch;
    std::string script;
    // 0 means no autoplay; the option's lower bound of 1 keeps a given count distinct from it.
    int autoplay = 0;
    // Read only after an autoplay run; the other runs ignore it.
    bool report = false;
    bool stageReport = false;
    bool stageCheck = false;
    std::string docs;
    bool dailyReport = false;
    // Empty when not given; DailyReport then falls back to --today and after that to the clock.
    std::optional<Gravlo::Daily::CivilDate> from;
    long long days = 0;  // 0: not given
};

// Fills in the defaults, then applies the options from left to right, so a repeated --script or
// --seed keeps its last value. Rules about combinations wait until the loop is over, because only
// then is the whole command line known.
Options Parse(int argc, char** argv) {
    Options options;
    options.launch.content = Gravlo::Content::DefaultContentFolder();
    // Has to come before the loop: --daily and --today switch it on again, and setting it
    // afterwards would undo them.
    options.launch.offerDaily = false;
    Gravlo::Sim::CommandLine args("gravlo-sim", kUsage, argc, argv);
    while (args.Next()) {
        const std::string_view arg = args.option();
        // Options that belong to the launch itself are taken here; the chain below sees only what
        // this call declines.
        if (args.ReadLaunchOption(options.launch)) continue;
        // The upper bound is the largest unsigned 32-bit value, so the cast keeps every accepted
        // seed as typed.
        if (arg == "--seed")
            options.launch.seed = static_cast<unsigned>(args.Integer("a whole number", 0, kLastSeed));
        else if (arg == "--dt")
            options.launch.dt = static_cast<float>(args.Real("seconds", kShortestFrame, kLongestFrame));
        else if (arg == "--script")
            options.script = args.Value();
        else if (arg == "--autoplay")
            options.autoplay = static_cast<int>(args.Integer("a number of stages", 1, kMostStagesToWin));
        else if (arg == "--report")
            options.report = true;
        else if (arg == "--stage-report")
            options.stageReport = true;
        else if (arg == "--stage-check")
            options.stageCheck = true;
        else if (arg == "--docs")
            options.docs = args.Value();
        else if (arg == "--today") {
            // The same date also serves --daily-report as its first date when --from is missing.
            options.launch.today = args.Date();
            options.launch.offerDaily = true;
        } else if (arg == "--daily")
            options.launch.offerDaily = true;
        else if (arg == "--daily-report")
            options.dailyReport = true;
        else if (arg == "--from")
            options.from = args.Date();
        else if (arg == "--days")
            options.days = args.Integer("a number of days", 1, Gravlo::Sim::DailyReport::kMostDays);
        else
            args.FailUnknown();
    }
    // Checked after the loop so that "--docs FILE --stage-report" is as good as the reverse order.
    if (!options.docs.empty() && !options.stageReport) args.Fail("--docs goes with --stage-report");
    // This check and the ones on --stage-check and --daily-report cover all six pairs of the four
    // special runs. A new kind of run needs its own pairs added here.
    if (options.stageReport && options.autoplay > 0) args.Fail("--stage-report and --autoplay are two runs");
    if (options.stageCheck && (options.stageReport || options.autoplay > 0 || options.dailyReport))
        args.Fail("--stage-check is a run of its own");
    // days can be tested like a flag because --days accepts nothing below 1, which leaves 0 for
    // "not given".
    if ((options.from || options.days) && !options.dailyReport)
        args.Fail("--from and --days go with --daily-report");
    if (options.dailyReport && (options.stageReport || options.autoplay > 0))
        args.Fail("--daily-report is a run of its own");
    return options;
}

// Measures the whole catalogue before printing anything, then uses the same rows for the JSON
// lines, the printed table and the --docs file, so the three agree without a second measurement.
int StageReport(const Options& options) {
    namespace Report = Gravlo::Sim::StageReport;
    // main starts the report runs without a SimSession, so each of them registers the content
    // itself before using it.
    Gravlo::Content::RegisterAll(options.launch.content);
    const std::vector<Report::Row> rows = Report::MeasureCatalogue(options.launch.content);
    for (const Report::Row& row : rows) std::cout << Report::JsonLine(row) << "\n";
    std::cout << "\n" << Report::Table(rows) << std::flush;
    // Comes after the flush: if writing the file throws, the figures are already on standard
    // output and main still exits with 1.
    if (!options.docs.empty()) Report::WriteTableInto(options.docs, rows);
    return 0;
}

// Prints one line per finding, so a stage that breaks two rules counts twice. Three findings in a
// catalogue of 40 stages end with "3 broken rules in 40 stages", where 40 is the number measured,
// not the number at fault.
int StageCheck(const Options& options) {
    namespace Checks = Gravlo::Sim::CatalogueChecks;
    Gravlo::Content::RegisterAll(options.launch.content);
    const Checks::Catalogue catalogue = Checks::MeasureCatalogue(options.launch.content);
    const std::vector<Checks::Finding> findings = Checks::Check(catalogue);
    for (const Checks::Finding& finding : findings) std::cout << finding.Line() << "\n";
    if (!findings.empty()) {
        std::cout << "stage check: " << findings.size() << " broken rules in " << catalogue.stages.size()
                  << " stages" << std::endl;
        // An exception caught in main gives the same status; the difference is that findings go to
        // standard output and errors to standard error.
        return 1;
    }
    std::cout << "stage check: " << catalogue.stages.size() << " stages keep every rule" << std::endl;
    return 0;
}

// Makes and reports the stages one date at a time, without starting a game session.
int DailyReport(const Options& options) {
    Gravlo::Content::RegisterAll(options.launch.content);
    // The first date is --from, else --today, else the clock's. The arguments of value_or are
    // evaluated in any case, so the clock is asked even when a date was given.
    const Gravlo::Daily::CivilDate first =
        options.from.value_or(options.launch.today.value_or(Gravlo::Daily::DailyClock::Today()));
    const long long days = options.days ? options.days : 1;
    // Each date is counted from the first one: --days 3 uses the offsets 0, 1 and 2.
    for (long long day = 0; day < days; ++day) {
        const Gravlo::Daily::CivilDate date = first.plusDays(day);
        // A range that runs past the last supported year ends early, with fewer lines than --days
        // asked for and still status 0. The test stands before MakeDailyStage, which therefore
        // gets no date beyond that year.
        if (date.year > Gravlo::Daily::CivilDate::kLastYear) break;
        // std::endl flushes each line, so finished dates can be read while later ones are still
        // being made.
        std::cout << Gravlo::Sim::DailyReport::JsonLine(date, Gravlo::Content::MakeDailyStage(date))
                  << std::endl;
    }
    return 0;
}

}  // namespace

// Returns 2 when the script cannot be opened, 1 when an exception ends the run, and otherwise the
// status of the chosen run.
int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);

    // Opened before any content is registered or a session built, so a wrong path ends the program
    // early. It stays closed when commands come from standard input.
    std::ifstream file;
    if (!options.script.empty()) {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "gravlo-sim: cannot open script %s\n",
                         Engine::Log::Escape(options.script).c_str());
            return 2;
        }
    }
    try {
        // Parse lets at most one of these through, so their order does not matter. They return
        // before the session below is built.
        if (options.stageReport) return StageReport(options);
        if (options.stageCheck) return StageCheck(options);
        if (options.dailyReport) return DailyReport(options);
        // Built inside the try so that a failing start is reported by the handler below. The
        // runner is declared after it and so is destroyed first.
        Gravlo::Sim::SimSession session(options.launch);
        if (options.autoplay > 0) {
            // The bot plays whether or not --report was given; the option only decides if the
            // result is printed.
            const auto report = Gravlo::Sim::Autoplay(session).Run(options.autoplay);
            if (options.report) std::cout << report.ToJson() << std::endl;
            return 0;
        }
        Gravlo::Sim::ScriptRunner runner(session, std::cout);
        // Both operands convert to std::istream&, so a file and standard input share one path.
        return runner.Run(options.script.empty() ? std::cin : file, std::cerr);
    } catch (const std::exception& error) {
        // Errors quote content and save text.
        std::fprintf(stderr, "gravlo-sim: %s\n", Engine::Log::Escape(error.what()).c_str());
        return 1;
    }
}
