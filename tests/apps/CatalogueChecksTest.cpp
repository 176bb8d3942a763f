// The catalogue's rules on small catalogues: each rule finds what breaks it, at its bounds, naming the
// stage, and nothing where the catalogue keeps it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "apps/sim/CatalogueChecks.h"
#include "content/stages/StageFile.h"
#include "engine/Json.h"

namespace {

using namespace Gravlo::Sim;
namespace Checks = CatalogueChecks;
using Gravlo::Content::StageFile;

// ChecksStage adds this to the stages it builds. It counts as no motif, so it does not affect
// comparisons between stages.
constexpr const char* kChecksEnd = R"({"kind": "end", "position": [0, -35], "size": [6, 1]})";
// At speed 0.5 this gate has the motif slider/gate/slow.
constexpr const char* kChecksGate =
    R"({"kind": "moving", "from": [-3, -10], "to": [3, -10], "size": [1, 0.4], "speed": 0.5})";
// The same gate at speed 0.8, which moves it to the fast tier, slider/gate/fast. Nothing else
// differs, so a finding about it comes from its speed.
constexpr const char* kChecksFastGate =
    R"({"kind": "moving", "from": [-3, -10], "to": [3, -10], "size": [1, 0.4], "speed": 0.8})";
// A single pane, with the motif glass/one.
constexpr const char* kChecksPane = R"({"kind": "breakable", "position": [0, -15], "size": [2, 0.4]})";
// A hub turning at 30 degrees a second with one bar set 2 to its side; slow enough not to count as
// a fast hub.
constexpr const char* kChecksSpinner =
    R"({"kind": "rotor", "position": [0, -20], "degreesPerSecond": 30,
        "pieces": [{"kind": "obstacle", "position": [2, 0], "size": [1.6, 0.4]}]})";
// The same hub at 90 degrees a second, which the breather rule counts as fast.
constexpr const char* kChecksFastSpinner =
    R"({"kind": "rotor", "position": [0, -20], "degreesPerSecond": 90,
        "pieces": [{"kind": "obstacle", "position": [2, 0], "size": [1.6, 0.4]}]})";

// Builds the stage as JSON text and reads it through the stage file's own parser. The given pieces
// come first and the end last, so pieces[0] in a finding is the first piece the test wrote. The
// comma is left out when there are no pieces, as "[, {...}]" would not parse.
StageFile ChecksStage(int index, const std::string& pieces) {
    StageFile stage = Engine::FromJson<StageFile>(
        R"({"id": "s)" + std::to_string(index) + R"(", "name": "Stage )" + std::to_string(index) +
        R"(", "description": "A stage.", "difficulty": "easy", "pieces": [)" + pieces +
        (pieces.empty() ? "" : ", ") + kChecksEnd + "]}");
    // The JSON above carries no index, so it is set by hand to agree with the id and the name: 7
    // gives s7 and Stage 7.
    stage.index = index;
    return stage;
}

// A stage every measured rule is happy with.
StageReport::Row ChecksRow(int index, double score = 3) {
    StageReport::Row row;
    row.index = index;
    row.id = "s" + std::to_string(index);
    auto& f = row.figures;
    f.won = true;
    // The figures sit well inside their limits: 15 s between 10 and 40, 2 stars of at most 3, a
    // gate of 1 s against 0.3. A test can then change one figure and get the finding for that rule
    // alone.
    f.quickestSeconds = 15;
    f.stars = 2;
    f.starsReachable = 2;
    f.starsNeedingWait = 1;
    f.tightestGate = 1;
    // A plain hold wins from 100 % of starts, above the 90 % that the curve rule asks of the first
    // stage.
    f.holdShare = 1;
    // 8 wins of 8 pass the reflex rule's minimum of 1 and the 6 asked of chapter openers. They
    // also make the stage a breather unless it has a fast hub.
    row.player.reflexTries = 8;
    row.player.reflexWins = 8;
    row.player.score = score;
    return row;
}

// A catalogue of one chapter a stage list long, each stage from its pieces, each row as `row` leaves it.
Checks::Catalogue ChecksCatalogue(const std::vector<std::string>& pieces,
                                  const std::function<void(StageReport::Row&)>& row = {}) {
    Checks::Catalogue catalogue;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Stages count from 1, while the vectors count from 0.
        const int index = static_cast<int>(i + 1);
        catalogue.stages.push_back(ChecksStage(index, pieces[i]));
        catalogue.rows.push_back(ChecksRow(index));
        // Runs after the defaults are filled in, so the hook sets just the figures it cares about.
        // An empty function leaves the row as it is.
        if (row) row(catalogue.rows.back());
    }
    // Both ends of a chapter are inclusive. Tests that need other chapters replace this list
    // afterwards.
    catalogue.chapters = {{1, static_cast<int>(pieces.size())}};
    return catalogue;
}

// Compared as text, so a test pins the wording, the stage named and the order of the findings at
// once.
std::vector<std::string> ChecksLines(const std::vector<Checks::Finding>& findings) {
    std::vector<std::string> lines;
    for (const Checks::Finding& finding : findings) lines.push_back(finding.Line());
    return lines;
}

// Distinct stages: a gate at its own depth each.
std::vector<std::string> ChecksDistinct(std::size_t count) {
    // The first gate lies at y = -8 and each later one 1 deeper, so the twentieth is at -27. The
    // layouts differ while the motif stays the same slow gate.
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < count; ++i)
        pieces.push_back(R"({"kind": "moving", "from": [-3, )" +
                         std::to_string(-8.0 - static_cast<double>(i)) + R"(], "to": [3, )" +
                         std::to_string(-8.0 - static_cast<double>(i)) +
                         R"(], "size": [1, 0.4], "speed": 0.5})");
    return pieces;
}

// Most limits are tried twice, on the bound and just past it: 10 s passes and 9.9 s does not, a
// gate of 0.3 s passes and 0.29 s does not.
TEST(CatalogueChecks, EachMeasuredRuleNamesTheStageAndItsBound) {
    using Row = StageReport::Row;
    const struct {
        const char* name;
        int index;  // in a chapter of stages 11 to 20
        std::function<void(Row&)> change;
        // Empty when the stage must give no finding.
        std::vector<std::string> lines;
    } cases[] = {
        {"a stage keeping every rule", 15, [](Row&) {}, {}},
        {"not won",
         15,
         [](Row& r) { r.figures.won = false, r.figures.deepest = 12.34; },
         {"stage 15 (s15): planner: not won; the ball gets no further than 12.3 down"}},
        {"a quickest win of 10 s", 15, [](Row& r) { r.figures.quickestSeconds = 10; }, {}},
        {"a quickest win under 10 s",
         15,
         [](Row& r) { r.figures.quickestSeconds = 9.9; },
         {"stage 15 (s15): planner: quickest win 9.9 s; it must take 10 to 40 s"}},
        {"a quickest win of 40 s", 15, [](Row& r) { r.figures.quickestSeconds = 40; }, {}},
        {"a quickest win over 40 s",
         15,
         [](Row& r) { r.figures.quickestSeconds = 40.1; },
         {"stage 15 (s15): planner: quickest win 40.1 s; it must take 10 to 40 s"}},
        {"four stars",
         15,
         [](Row& r) { r.figures.stars = r.figures.starsReachable = 4; },
         {"stage 15 (s15): stars: holds 4 stars; at most 3"}},
        {"a star out of reach",
         15,
         [](Row& r) { r.figures.starsReachable = 1; },
         {"stage 15 (s15): stars: 1 of 2 stars can be taken; every star must be"}},
        {"a gate of 0.3 s", 15, [](Row& r) { r.figures.tightestGate = 0.3; }, {}},
        {"a gate under 0.3 s",
         15,
         [](Row& r) { r.figures.tightestGate = 0.29; },
         {"stage 15 (s15): gate: tightest gate 0.29 s; a patient player needs at least 0.3 s"}},
        {"no star needing skill",
         15,
         [](Row& r) { r.figures.starsNeedingWait = 0; },
         {"stage 15 (s15): skill-star: no star needs a wait or a detour; from stage 4 on every stage has "
          "one"}},
        {"no star needing skill on stage 3", 3, [](Row& r) { r.figures.starsNeedingWait = 0; }, {}},
        {"one reflex win", 15, [](Row& r) { r.player.reflexWins = 1; }, {}},
        {"no reflex win",
         15,
         [](Row& r) { r.player.reflexWins = 0; },
         {"stage 15 (s15): reflex: won 0 of 8 reflex tries; a player who only reacts must win at least 1"}},
        {"a chapter's second stage won 6 times", 12, [](Row& r) { r.player.reflexWins = 6; }, {}},
        {"a chapter's second stage won 5 times",
         12,
         [](Row& r) { r.player.reflexWins = 5; },
         {"stage 12 (s12): opener: won 5 of 8 reflex tries; a chapter's first 2 stages need at least 6"}},
        {"a chapter's third stage won 5 times", 13, [](Row& r) { r.player.reflexWins = 5; }, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Checks::Catalogue catalogue;
        catalogue.stages = {ChecksStage(row.index, kChecksGate)};
        catalogue.rows = {ChecksRow(row.index)};
        // Changes a row that keeps the rules, so whatever is found comes from this case's change.
        row.change(catalogue.rows.back());
        // Stages 12 and 13 sit on either side of the rule for a chapter's first 2 stages: 5 reflex
        // wins are too few for stage 12 but enough for stage 13.
        catalogue.chapters = {{11, 20}};
        // The whole list is compared, so a second rule firing on the same change fails the case
        // too. With 5 wins, stage 12 breaks the opener rule but not the reflex rule.
        EXPECT_EQ(ChecksLines(Checks::CheckMeasured(catalogue)), row.lines);
    }
}

// A breather has at least 6 reflex wins and no fast hub. Five stages in a row may go without one;
// the sixth is reported.
TEST(CatalogueChecks, ABreatherComesWithinEverySixStages) {
    // 5 wins are one short of what a breather needs.
    const auto hard = [](StageReport::Row& row) { row.player.reflexWins = 5; };
    const struct {
        const char* name;
        std::vector<std::string> pieces;
        std::function<void(StageReport::Row&)> change;  // every stage but the last
        // Sets the last stage's reflex wins to 6 or 5. With a fast hub in that stage, even 6 wins
        // do not make it a breather.
        bool lastIsBreather;
        std::vector<std::string> lines;
    } cases[] = {
        {"five non-breathers then a breather", ChecksDistinct(6), hard, true, {}},
        {"five non-breathers then a sixth",
         ChecksDistinct(6),
         hard,
         false,
         {"stage 6 (s6): breather: stages 1 to 6 are 6 in a row without a breather (reflex wins of at least "
          "6 and "
          "no fast hub); at most 5"}},
        {"six stages won by reflex, the last five with a fast hub",
         {kChecksGate, kChecksFastSpinner, kChecksFastSpinner, kChecksFastSpinner, kChecksFastSpinner,
          kChecksFastSpinner},
         [](StageReport::Row&) {},
         true,
         {}},
        {"a fast hub won by reflex is no breather",
         {kChecksFastSpinner, kChecksFastSpinner, kChecksFastSpinner, kChecksFastSpinner, kChecksFastSpinner,
          kChecksFastSpinner},
         [](StageReport::Row&) {},
         true,
         {"stage 6 (s6): breather: stages 1 to 6 are 6 in a row without a breather (reflex wins of at least "
          "6 and "
          "no fast hub); at most 5"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Checks::Catalogue catalogue = ChecksCatalogue(row.pieces, row.change);
        // Comes after the change has run over the whole catalogue, so the flag alone decides the
        // last stage's wins.
        catalogue.rows.back().player.reflexWins = row.lastIsBreather ? 6 : 5;
        EXPECT_EQ(ChecksLines(Checks::CheckBreathers(catalogue)), row.lines);
    }
}

// The cases mostly alter one or two scores of the same rising curve, so that one rule breaks at a
// time. In the step case 7.01 - 4 is 3.01, just over the 3 allowed. In the dip cases the hardest
// of stages 11 to 14 is 5.5: a score of 1 is 4.5 below it and passes, 0.9 is 4.6 below and does
// not.
TEST(CatalogueChecks, TheCurveRisesByChapterWithBreathersButNoCliffs) {
    const struct {
        const char* name;
        // Chapter 1 usually sums to 26, a mean of 2.60. The chapter that is no harder sums to
        // 25.6, a mean of 2.56. In the case over 9, stage 19 is raised to 7.5 because a step from
        // 6 to 9.1 would be 3.1 and break the step rule as well.
        std::vector<double> scores;  // two chapters of ten
        std::vector<std::string> lines;
    } cases[] = {
        {"a rising curve", {0, 1, 2, 2, 3, 3, 4, 2, 4, 5, 4, 4, 5, 5, 3, 6, 6, 6, 6, 7}, {}},
        {"a gentle stage 3 at 2.5",
         {0, 1, 2.5, 2, 3, 3, 4, 2, 4, 5, 4, 4, 5, 5, 3, 6, 6, 6, 6, 7},
         {"stage 3 (s3): curve: score 2.50; the first 3 stages score under 2.5"}},
        {"a step of just over 3 above the hardest so far",
         {0, 1, 2, 2, 3, 3, 4, 2, 4, 7.01, 4, 4, 5, 5, 3, 6, 6, 6, 6, 7},
         {"stage 10 (s10): curve: score 7.01 is more than 3.0 above the hardest stage before it (4.00)"}},
        {"a breather's dip of 4.5 past the openers",
         {0, 1, 2, 2, 3, 3, 4, 2, 4, 5, 4, 4, 5, 5.5, 1, 6, 6, 6, 6, 7},
         {}},
        {"a dip of over 4.5 past the openers",
         {0, 1, 2, 2, 3, 3, 4, 2, 4, 5, 4, 4, 5, 5.5, 0.9, 6, 6, 6, 6, 7},
         {"stage 15 (s15): curve: score 0.90 is more than 4.5 below the hardest of the 4 stages before it "
          "(5.50)"}},
        {"a chapter's opener dips as far as it likes",
         {0, 1, 2, 2, 3, 3, 4, 2, 4, 5, 1, 4, 5, 5, 3, 6, 6, 6, 6, 7},
         {}},
        {"a chapter no harder than the one before",
         {0, 1, 2, 2, 3, 3, 4, 2, 4, 5, 1, 2, 3, 3, 1.6, 3, 3, 3, 3, 3},
         {"stage 11 (s11): curve: chapter 2's mean score 2.56 is not above chapter 1's 2.60"}},
        {"a chapter whose last five are no harder than its first",
         {0, 1, 2, 2, 3, 3, 4, 2, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
         {"stage 11 (s11): curve: chapter 2's last 5 stages score 6.00 on average, not above its first 5's "
          "6.00"}},
        {"a score over 9",
         {0, 1, 2, 2, 3, 3, 4, 2, 4, 5, 4, 4, 5, 5, 3, 6, 6, 6, 7.5, 9.1},
         {"stage 20 (s20): curve: score 9.10; at most 9.0 (room above the last stage)"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Checks::Catalogue catalogue = ChecksCatalogue(ChecksDistinct(20));
        // The curve rule also checks the first stage's text. With the default "A stage." every
        // case here would get an extra finding.
        catalogue.stages.front().description = "Hold to sink, lift to stop";
        for (std::size_t i = 0; i < row.scores.size(); ++i) catalogue.rows[i].player.score = row.scores[i];
        // Replaces the single chapter of twenty, since the rules on chapter means need a chapter
        // to compare with.
        catalogue.chapters = {{1, 10}, {11, 20}};
        EXPECT_EQ(ChecksLines(Checks::CheckCurve(catalogue)), row.lines);
    }
    // The first stage: won by a plain hold, saying so.
    Checks::Catalogue catalogue = ChecksCatalogue(ChecksDistinct(2));
    // The default score of 3 would break the rule that the first 3 stages score under 2.5, so both
    // stages get lower ones.
    catalogue.rows[0].player.score = 0;
    catalogue.rows[1].player.score = 1;
    // One hundredth below the 90 % needed. The description is left as "A stage.", so two findings
    // are expected for the same stage.
    catalogue.rows[0].figures.holdShare = 0.89;
    EXPECT_EQ(ChecksLines(Checks::CheckCurve(catalogue)),
              (std::vector<std::string>{"stage 1 (s1): curve: a plain hold wins from 89 % of starts; the "
                                        "first stage is won by holding (90 %)",
                                        "stage 1 (s1): curve: description \"A stage.\"; the first stage says "
                                        "\"Hold to sink, lift to stop\""}));
}

TEST(CatalogueChecks, AnyTwoStagesDifferByTwoMotifs) {
    // Adds one motif, glass/one, to the plain gate, which is one too few to tell the two stages
    // apart.
    const std::string gateAndPane = std::string(kChecksGate) + ", " + kChecksPane;
    // The spinner counts for at least two motifs, so this stage is far enough from the plain gate
    // and is not reported.
    const std::string gateAndSpinner = std::string(kChecksGate) + ", " + kChecksSpinner;
    // A pair differing by one motif, by none, and by two.
    EXPECT_EQ(ChecksLines(Checks::CheckMotifs(ChecksCatalogue({kChecksGate, gateAndPane, gateAndSpinner}))),
              (std::vector<std::string>{
                  "stage 2 (s2): motifs: differs from stage 1 (s1) by only glass/one (its motifs: glass/one, "
                  "slider/gate/slow); any two stages differ by at least 2"}));
    // Both stages hold nothing but the end piece, so their motif sets are empty and equal.
    EXPECT_EQ(
        ChecksLines(Checks::CheckMotifs(ChecksCatalogue({"", ""}))),
        (std::vector<std::string>{"stage 2 (s2): motifs: differs from stage 1 (s1) by no motif (its motifs: "
                                  "none); any two stages differ by at least 2"}));
}

// A stage counts as new when it brings a motif not seen before, or puts together two or three
// families that have not yet shared a stage. Five stages in a row may bring nothing; the sixth is
// reported with the range it closes.
TEST(CatalogueChecks, EverySixStagesBringANewMotifOrANewPairOrTrioOfFamilies) {
    // The three pairings of slider, spinner and glass. Once they have been shown, a stage with all
    // three is still new as a trio, while repeating a pair is not.
    const std::string gateAndSpinner = std::string(kChecksGate) + ", " + kChecksSpinner;
    const std::string gateAndPane = std::string(kChecksGate) + ", " + kChecksPane;
    const std::string spinnerAndPane = std::string(kChecksSpinner) + ", " + kChecksPane;
    const struct {
        const char* name;
        std::vector<std::string> pieces;
        std::vector<std::string> lines;
    } cases[] = {
        {"a gate, five more, then a spinner",
         {kChecksGate, kChecksGate, kChecksGate, kChecksGate, kChecksGate, kChecksGate, kChecksSpinner},
         {}},
        {"a gate, then six more",
         {kChecksGate, kChecksGate, kChecksGate, kChecksGate, kChecksGate, kChecksGate, kChecksGate},
         {"stage 7 (s7): variety: stages 2 to 7 are 6 in a row bringing no new motif nor a new pair or trio "
          "of "
          "families; every 6 stages need one that does"}},
        {"a gate and a spinner apart, then together after five old ones",
         {kChecksGate, kChecksSpinner, kChecksGate, kChecksSpinner, kChecksGate, kChecksSpinner, kChecksGate,
          gateAndSpinner},
         {}},
        {"every pair of three families seen, then all three together after five old ones",
         {gateAndSpinner, gateAndPane, spinnerAndPane, kChecksGate, kChecksSpinner, kChecksPane, kChecksGate,
          gateAndSpinner + ", " + kChecksPane},
         {}},
        {"every pair of three families seen, then six old ones",
         {gateAndSpinner, gateAndPane, spinnerAndPane, kChecksGate, kChecksSpinner, kChecksPane, kChecksGate,
          gateAndPane, kChecksSpinner},
         {"stage 9 (s9): variety: stages 4 to 9 are 6 in a row bringing no new motif nor a new pair or trio "
          "of "
          "families; every 6 stages need one that does"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // In the second case stage 1 brings the gate and stages 2 to 7 repeat it, so the finding
        // lands on stage 7 and names that range.
        EXPECT_EQ(ChecksLines(Checks::CheckVariety(ChecksCatalogue(row.pieces))), row.lines);
    }
}

// A family's first stage must hold its slow tier and no other family, apart from stars and the
// pieces the family has to ride on.
TEST(CatalogueChecks, AFamilyIsTaughtAloneAndSlowBeforeItComesFast) {
    // The star opens the slider whose id is "door", which brings in the key family. A key needs a
    // slider to open, so the slider beside it is a host and not a second family.
    const std::string keyToGate = R"({"kind": "star", "position": [0, -5], "opens": "door"},
        {"kind": "moving", "id": "door", "from": [-3, -10], "to": [3, -10], "size": [1, 0.4], "speed": 0.5})";
    // The slow gate with a phase added. Phase exists just as a property of the slider, so it may
    // first appear together with one.
    const std::string phasedGate =
        R"({"kind": "moving", "from": [-3, -10], "to": [3, -10], "size": [1, 0.4], "speed": 0.5, "phase": 0.5})";
    const struct {
        const char* name;
        // The order matters, because a family counts as known from the stage that first holds it.
        // Glass is known by stage 3 in the last case, and the key still may not first appear
        // beside it.
        std::vector<std::string> pieces;
        std::vector<std::string> lines;
    } cases[] = {
        {"slow first, fast later", {kChecksGate, kChecksFastGate}, {}},
        {"a family introduced at its fast tier",
         {kChecksFastGate},
         {"stage 1 (s1): teach: slider first comes at its fast tier (slider/gate/fast); its first stage "
          "holds only "
          "its slow tier, the fast one comes later"}},
        {"two families introduced at once",
         {std::string(kChecksGate) + ", " + kChecksPane},
         {"stage 1 (s1): teach: brings 2 new families at once (glass, slider); one at a time"}},
        {"a family introduced beside an old one",
         {kChecksGate, std::string(kChecksGate) + ", " + kChecksPane},
         {"stage 2 (s2): teach: glass first comes here beside slider; a family's first stage holds it alone "
          "(besides stars and its hosts)"}},
        {"phase riding on a slider", {kChecksGate, phasedGate}, {}},
        {"a key opening a slider", {kChecksGate, keyToGate}, {}},
        {"a key beside glass",
         {kChecksGate, kChecksPane, keyToGate + ", " + kChecksPane},
         {"stage 3 (s3): teach: key first comes here beside glass; a family's first stage holds it alone "
          "(besides "
          "stars and its hosts)"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ChecksLines(Checks::CheckTeaching(ChecksCatalogue(row.pieces))), row.lines);
    }
}

TEST(CatalogueChecks, NoPieceLaysOutMoreThanAQuarterOfTheStagesNorTopsMoreThanTen) {
    // A star at (0, -4) over distinct gates: the star's layout in every stage, and on top of each.
    const auto starred = [](std::size_t count) {
        // The gates start at y = -8, so the star at -4 is the topmost piece in each stage. The
        // gates differ, which leaves the star as the one piece shared between stages.
        std::vector<std::string> pieces = ChecksDistinct(count);
        for (std::string& stage : pieces) stage = R"({"kind": "star", "position": [0, -4]}, )" + stage;
        return pieces;
    };
    // The limit is a fixed count of 25 and does not shrink with the catalogue: a piece found in 25
    // stages out of 25 passes.
    EXPECT_EQ(ChecksLines(Checks::CheckLayouts(ChecksCatalogue(starred(25)))), std::vector<std::string>{});
    // With 27 stages there is one finding, not two. It is placed at the 26th stage, the first past
    // the limit, and gives the full count of 27.
    EXPECT_EQ(
        ChecksLines(Checks::CheckLayouts(ChecksCatalogue(starred(27)))),
        (std::vector<std::string>{
            "stage 26 (s26): layout: the piece [star p(0,-4)] is in 27 stages, this the 26th; at most 25"}));

    // Openings: the star and a bar whose place differs from stage to stage, the star on top of each.
    std::vector<std::string> openings;
    // The bars stand at x = -2.5, -2, and so on up to 2.5, so the eleven openings differ and the
    // star on top is what repeats. The bar's size of 0.4 reads as 0.5 in the finding's text.
    for (int i = 0; i < 11; ++i)
        openings.push_back(R"({"kind": "star", "position": [0, -3]}, {"kind": "obstacle", "position": [)" +
                           std::to_string(i * 0.5 - 2.5) + R"(, -6], "size": [1, 0.4]})");
    // The first ten openings reach the limit of 10 exactly and pass.
    EXPECT_EQ(ChecksLines(Checks::CheckOpenings(ChecksCatalogue({openings.begin(), openings.begin() + 10}))),
              std::vector<std::string>{});
    // The eleventh opening goes past the limit. No shared opening is reported beside it, because
    // the bars differ.
    EXPECT_EQ(ChecksLines(Checks::CheckOpenings(ChecksCatalogue(openings))),
              (std::vector<std::string>{"stage 11 (s11): opening: the topmost piece [star p(0,-3)] tops 11 "
                                        "stages, this the 11th; at most 10"}));
    // A shared opening, even when what comes below it differs.
    EXPECT_EQ(
        ChecksLines(Checks::CheckOpenings(ChecksCatalogue({openings[0] + ", " + kChecksGate, openings[0]}))),
        (std::vector<std::string>{
            "stage 2 (s2): opening: opens as stage 1 (s1) does (the pieces reaching above y = -7: [obstacle "
            "p(-2.5,-6) size(1,0.5)], [star p(0,-3)]); every stage opens its own way"}));
}

TEST(CatalogueChecks, TheCatalogueIsAHundredStagesInTenChaptersOfTenEachItsOwn) {
    // Stages 1 and 2 get the same gate on purpose, for the finding about a repeated layout. Three
    // stages in one chapter break both rules on the catalogue's size.
    Checks::Catalogue catalogue = ChecksCatalogue({kChecksGate, kChecksGate, kChecksPane});
    catalogue.stages[2].name = "Stage 1";
    catalogue.stages[2].description.clear();
    // A description of exactly 80 characters passes, so stage 2 is reported for its layout alone.
    // Stage 1 gets one character more and is reported with 81.
    catalogue.stages[1].description = std::string(Checks::kLongestDescription, 'a');
    catalogue.stages[0].description = std::string(Checks::kLongestDescription + 1, 'a');
    // The helper writes "easy", which is right for stages 1 to 10, so stage 3 needs a wrong label
    // set by hand.
    catalogue.stages[2].difficulty = "hard";
    // The findings on the catalogue as a whole come first, then those on the stages in order of
    // their number.
    EXPECT_EQ(ChecksLines(Checks::CheckShape(catalogue)),
              (std::vector<std::string>{
                  "catalogue: shape: 3 stages; it holds 100",
                  "catalogue: shape: chapters 1-3; it has 10 chapters of 10",
                  "stage 1 (s1): shape: a description of 81 characters; at most 80, read at a glance",
                  "stage 2 (s2): shape: the layout of stage 1 (s1); every layout is its own",
                  "stage 3 (s3): shape: named \"Stage 1\" as stage 1 (s1) is",
                  "stage 3 (s3): shape: no description; every stage has one",
                  "stage 3 (s3): label: \"hard\"; stages 1-10 are easy, 11-40 normal, the rest hard"}));

    // A full catalogue that keeps the shape rules: a hundred gates at different depths, so no two
    // layouts match.
    std::vector<std::string> hundred = ChecksDistinct(100);
    Checks::Catalogue full = ChecksCatalogue(hundred);
    full.chapters.clear();
    // Gives the chapters 1 to 10, 11 to 20, and so on up to 91 to 100.
    for (int first = 1; first <= 100; first += 10) full.chapters.push_back({first, first + 9});
    // The helper labels each stage easy, so the labels are set again by index: easy up to 10,
    // normal from 11 to 40, hard from 41.
    for (StageFile& stage : full.stages)
        stage.difficulty = stage.index <= 10 ? "easy" : stage.index <= 40 ? "normal" : "hard";
    EXPECT_EQ(ChecksLines(Checks::CheckShape(full)), std::vector<std::string>{});
}

// Stage 2 holds one still bar at x = 3, which counts as scenery. The moving gate of stage 1 gives
// no finding.
TEST(CatalogueChecks, ScenerySaysWhichPiece) {
    const std::vector<std::string> lines = ChecksLines(Checks::CheckScenery(
        ChecksCatalogue({kChecksGate, R"({"kind": "obstacle", "position": [3, -8], "size": [1, 0.4]})"})));
    // Stops the test here when the count is wrong, as reading lines[0] from an empty vector would
    // be undefined.
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can match at the start of the line alone, so this is a prefix test.
    // What the line says after these words is left open.
    EXPECT_EQ(lines[0].rfind("stage 2 (s2): scenery: pieces[0]: scenery, not a challenge", 0), 0u)
        << lines[0];
}

}  // namespace
