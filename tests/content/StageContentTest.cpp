// The shipped stage catalogue: every file loads and builds, a bad file names itself and the field,
// and the measured figures of every stage (StageReport, with the autoplay's planner) keep it winnable
// within the intended time, its stars within the popups' three, and its difficulty on a rising curve.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "apps/sim/StageReport.h"
#include "content/Content.h"
#include "content/gameplay/GameplayTuning.h"
#include "content/stages/StageCatalogue.h"
#include "content/stages/StageContentError.h"
#include "content/stages/StageFileReader.h"
#include "content/ui/PopupBuild.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "game/gameplay/StageObject.h"
#include "game/ui/UIWidgetStarsResults.h"

namespace {

using namespace Gravlo::Content;
namespace Tuning = GameplayTuning;

std::filesystem::path ShippedStages() {
    return DefaultContentFolder() / "data" / "stages";
}

void CollectKinds(const std::vector<StagePieceFile>& pieces, std::set<std::string>& kinds) {
    for (const StagePieceFile& piece : pieces) {
        kinds.insert(piece.kind);
        CollectKinds(piece.pieces, kinds);
    }
}

// What the catalogue holds besides the plain kinds: the arrangements its later stages are built from.
struct Arrangements {
    std::set<std::string> kinds;
    std::set<std::size_t> rotorArms;  // hazards on one rotor
    bool starOnMovingPiece = false;
    bool starOnRotor = false;
    bool slopedSlider = false;  // a moving piece whose path is not level

    void Collect(const std::vector<StagePieceFile>& pieces) {
        for (const StagePieceFile& piece : pieces) {
            kinds.insert(piece.kind);
            const auto carries = [&piece](const char* kind) {
                return std::any_of(piece.pieces.begin(), piece.pieces.end(),
                                   [kind](const StagePieceFile& carried) { return carried.kind == kind; });
            };
            if (piece.kind == "rotor") {
                rotorArms.insert(static_cast<std::size_t>(
                    std::count_if(piece.pieces.begin(), piece.pieces.end(),
                                  [](const StagePieceFile& carried) { return carried.kind == "obstacle"; })));
                starOnRotor = starOnRotor || carries("star");
            }
            if (piece.kind == "moving") {
                starOnMovingPiece = starOnMovingPiece || carries("star");
                slopedSlider = slopedSlider || piece.from[1] != piece.to[1];
            }
            Collect(piece.pieces);
        }
    }
};

// Where the pieces are and what they are, to half a unit, but not how fast they go: two stages with
// the same layout are one stage played at two speeds.
std::string Layout(const std::vector<StagePieceFile>& pieces) {
    std::string layout;
    const auto half = [&layout](const std::vector<float>& pair) {
        for (const float value : pair)
            layout += " " + std::to_string(static_cast<int>(std::lround(value * 2)));
    };
    for (const StagePieceFile& piece : pieces) {
        layout += "(" + piece.kind;
        for (const auto* pair : {&piece.position, &piece.from, &piece.to, &piece.size}) half(*pair);
        layout += Layout(piece.pieces) + ")";
    }
    return layout;
}

TEST(StageContent, ShippedCatalogueHasFortyNamedStagesUsingEveryPieceKindAndArrangement) {
    const std::vector<StageFile> stages = ReadStageCatalogue(ShippedStages());
    ASSERT_GE(stages.size(), 40u);
    Arrangements found;
    std::set<std::string> names, layouts;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        SCOPED_TRACE(stages[i].id);
        EXPECT_EQ(stages[i].index, static_cast<int>(i + 1));
        EXPECT_FALSE(stages[i].description.empty());
        EXPECT_TRUE(names.insert(stages[i].name).second) << "two stages named " << stages[i].name;
        EXPECT_TRUE(layouts.insert(Layout(stages[i].pieces)).second) << "a copy of an earlier stage's layout";
        found.Collect(stages[i].pieces);
    }
    EXPECT_EQ(stages.front().description, "Hold to sink, lift to stop");
    const auto rank = [](const std::string& label) {
        return label == "easy" ? 0 : label == "normal" ? 1 : 2;
    };
    EXPECT_TRUE(std::is_sorted(stages.begin(), stages.end(), [&](const StageFile& a, const StageFile& b) {
        return rank(a.difficulty) < rank(b.difficulty);
    }));
    EXPECT_EQ(found.kinds,
              (std::set<std::string>{"obstacle", "moving", "breakable", "star", "end", "rotor"}));
    for (const std::size_t arms : {1u, 2u, 3u, 4u})
        EXPECT_TRUE(found.rotorArms.count(arms)) << arms << " arms";
    EXPECT_TRUE(found.starOnMovingPiece);
    EXPECT_TRUE(found.starOnRotor);
    EXPECT_TRUE(found.slopedSlider);
}

TEST(StageContent, EveryStageTemplateBuildsWithItsAssetAndEndTrigger) {
    RegisterAll(DefaultContentFolder());
    const auto catalogue = LoadStageCatalogue();
    ASSERT_GE(catalogue.size(), 40u);
    for (const auto& info : catalogue) {
        SCOPED_TRACE(info->id());
        Engine::Node& root = Engine::Instantiate(*info->stageObject());
        const auto* stage = root.GetComponent<Gravlo::Gameplay::StageObject>();
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->info(), info.get());
        EXPECT_TRUE(stage->endOfStage);
        EXPECT_TRUE(stage->sfxDeath && stage->sfxStarCollected && stage->sfxBreakObstacle);
        Engine::Runtime::Destroy(root);
    }
}

// A folder holding one good stage and the file under test.
class BrokenStageFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("gravlo-stages-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Write("good.json", Stage(R"("id": "good", "index": 1)",
                                 R"({"kind": "end", "position": [0, -20], "size": [6, 1]})"));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string Stage(const std::string& head, const std::string& pieces) {
        return "{" + head + R"(, "name": "N", "difficulty": "easy", "pieces": [)" + pieces + "]}";
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name) << text;
    }
    std::string ErrorOfCatalogue() const {
        try {
            ReadStageCatalogue(folder);
        } catch (const StageContentError& error) {
            return error.what();
        }
        return "no error";
    }

    std::filesystem::path folder;
};

// The path to the innermost of `levels` nested arrays below `field`, as a message names it.
std::string NestedPath(std::string field, std::size_t levels) {
    for (std::size_t i = 0; i < levels; ++i) field += "[0]";
    return "JSON field '" + field + "'";
}

TEST_F(BrokenStageFile, FailsNamingTheFileAndTheField) {
    const std::string end = R"({"kind": "end", "position": [0, -20], "size": [6, 1]})";
    const std::string head = R"("id": "bad", "index": 2)";
    const auto obstacleOfSize = [&](const std::string& size) {
        return Stage(head, end + R"(, {"kind": "obstacle", "position": [0, -3], "size": )" + size + "}");
    };
    struct Case {
        std::string text;
        std::string field;
    };
    const Case cases[] = {
        {"{ not json", "Invalid JSON"},
        {Stage(R"("id": "bad", "index": "two")", end), "index"},
        {Stage(R"("id": "bad")", end), "index"},
        {Stage(R"("id": "Bad Id", "index": 2)", end), "id"},
        {Stage(head, end + R"(, {"kind": "spike", "position": [0, -3]})"), "pieces[1].kind"},
        {Stage(head, end + R"(, {"kind": "obstacle", "position": [0, -3]})"), "pieces[1].size"},
        {Stage(head, end + R"(, {"kind": "star", "position": [0]})"), "pieces[1].position"},
        {Stage(
             head,
             end + R"(, {"kind": "moving", "from": [-3, -5], "to": [3, -5], "size": [2, 0.5], "speed": 0})"),
         "pieces[1].speed"},
        {Stage(head, end + R"(, {"kind": "rotor", "position": [2, -5], "degreesPerSecond": 40,)"
                           R"( "pieces": [{"kind": "obstacle", "position": [1, 0], "size": [-1, 0.4]}]})"),
         "pieces[1].pieces[0].size"},
        {Stage(head, R"({"kind": "star", "position": [0, -3]})"),
         "pieces: a stage needs exactly one \"end\""},
        // Values that parse but break play.
        {Stage(head, end + R"(, {"kind": "rotor", "position": [2, -5], "degreesPerSecond": 3e38,)"
                           R"( "pieces": [{"kind": "obstacle", "position": [1, 0], "size": [1, 0.4]}]})"),
         "pieces[1].degreesPerSecond: 3e+38 is outside -720 to 720"},
        {Stage(head, end + R"(, {"kind": "star", "position": [0, -1e39]})"),
         "JSON field 'pieces[1].position[1]': -1e+39 is out of range"},
        {Stage(head, end + R"(, {"kind": "star", "position": [0, -200000]})"),
         "pieces[1].position: -200000 is outside"},
        {Stage(head, end + R"(, {"kind": "obstacle", "position": [0, -5], "size": [1000, 1]})"),
         "pieces[1].size: width and height must be above 0 and at most 100"},
        {Stage(head, end + R"(, {"kind": "obstacle", "position": [0, -5], "size": [1, 1], "angle": 1e9})"),
         "pieces[1].angle"},
        {Stage(
             head,
             end +
                 R"(, {"kind": "moving", "from": [-3, -5], "to": [3, -5], "size": [2, 0.5], "speed": 1e6})"),
         "pieces[1].speed: must be above 0 and at most 10"},
        {Stage(head, end + R"(, {"kind": "moving", "from": [-3, -5], "to": [3, -5], "size": [2, 0.5],)"
                           R"( "restTime": 86400})"),
         "pieces[1].restTime: 86400 is outside 0 to 60"},
        // A moving piece needs a hazard of its own or pieces to carry; an end is never carried.
        {Stage(head, end + R"(, {"kind": "moving", "from": [-3, -5], "to": [3, -5]})"),
         "pieces[1].size: missing"},
        {Stage(head, end + R"(, {"kind": "moving", "from": [-3, -5], "to": [3, -5],)"
                           R"( "pieces": [{"kind": "end", "position": [0, 0], "size": [1, 1]}]})"),
         "pieces[1].pieces[0].kind"},
        {Stage(R"("id": "bad", "index": 1)", end), "index: 1 is already used"},
        {Stage(R"("id": "good", "index": 2)", end), "id: 'good' is already used"},
        {Stage(R"("id": "bad", "index": 3)", end), "index: 3 leaves a gap"},
        {obstacleOfSize("[1e999, 0.4]"), "JSON field 'pieces[1].size[0]': 1e999 is out of range"},
        {obstacleOfSize("[2, -1e39]"), "JSON field 'pieces[1].size[1]': -1e+39 is out of range"},
        {Stage(R"("id": "bad", "index": 4294967296)", end), "JSON field 'index': 4294967296 is out of range"},
        {Stage(head, end + ", " + std::string(5000, '[') + std::string(5000, ']')),
         NestedPath("pieces[1]", 126) + ": nested deeper than 128 levels"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text);
        Write("bad.json", row.text);
        const std::string error = ErrorOfCatalogue();
        EXPECT_NE(error.find((folder / "bad.json").string()), std::string::npos) << error;
        EXPECT_NE(error.find(row.field), std::string::npos) << error;
    }
}

TEST_F(BrokenStageFile, RegistersNothingWhenAnyFileIsBad) {
    const std::filesystem::path contentFolder = folder / "content";
    std::filesystem::create_directories(contentFolder / "data" / "stages");
    std::filesystem::copy_file(folder / "good.json", contentFolder / "data" / "stages" / "good.json");
    std::ofstream(contentFolder / "data" / "stages" / "bad.json") << "{ not json";
    EXPECT_THROW(RegisterStages(contentFolder), StageContentError);
    EXPECT_TRUE(Engine::Resources::PathsIn(StageCatalogue::kInfoFolder).empty());
    EXPECT_TRUE(Engine::Resources::PathsIn(StageCatalogue::kTemplateFolder).empty());
}

// The figures of the catalogue's measure, in order, and what a player meets in them.
class MeasuredCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Engine::Runtime::Reset();
        RegisterAll(DefaultContentFolder());
        ASSERT_EQ(Engine::Time::fixedDeltaTime(), Tuning::kPhysicsStep);
        rows = new std::vector<Gravlo::Sim::StageReport::Row>(
            Gravlo::Sim::StageReport::MeasureCatalogue(DefaultContentFolder()));
        popupStars = StarsTheResultPopupsShow();
        for (const auto& row : *rows) std::printf("%s\n", Gravlo::Sim::StageReport::JsonLine(row).c_str());
    }
    static void TearDownTestSuite() {
        delete rows;
        rows = nullptr;
    }
    // The stars a result popup's row can show: the most a stage may hold.
    static std::size_t StarsTheResultPopupsShow() {
        std::size_t fewest = SIZE_MAX;
        for (const char* popup : {"UIPopupWin", "UIPopupDefeat"}) {
            const auto tree =
                Engine::Resources::Load<Engine::Template>(PopupBuild::ElementPath(popup))->Build();
            const auto* row = tree->GetComponentInChildren<Gravlo::UI::UIWidgetStarsResults>();
            fewest = std::min(fewest, row ? row->starsImages.size() : 0);
        }
        return fewest;
    }
    static std::vector<double> Difficulties() {
        std::vector<double> values;
        for (const auto& row : *rows) values.push_back(row.figures.difficulty);
        return values;
    }

    static inline std::vector<Gravlo::Sim::StageReport::Row>* rows = nullptr;
    static inline std::size_t popupStars = 0;
};

TEST_F(MeasuredCatalogue, EveryStageIsWonInTenToFortySecondsWithEveryStarWithinReach) {
    ASSERT_GE(rows->size(), 40u);
    ASSERT_EQ(popupStars, 3u);
    for (const auto& row : *rows) {
        SCOPED_TRACE(row.id);
        const Gravlo::Planning::StageFigures& figures = row.figures;
        EXPECT_TRUE(figures.won) << "the ball gets no further than " << figures.deepest << " down";
        EXPECT_GE(figures.quickestSeconds, 10.0);
        EXPECT_LE(figures.quickestSeconds, 40.0);
        // No more stars than the result popups show, and every one of them can be had.
        EXPECT_LE(figures.stars, static_cast<int>(popupStars));
        EXPECT_EQ(figures.starsReachable, figures.stars);
        // A patient player always gets a fair opening, however hard the stage.
        EXPECT_GE(figures.tightestGate, 0.3);
    }
}

TEST_F(MeasuredCatalogue, MostStagesFromTheFourthHoldAStarThatAQuickRunMisses) {
    const auto skilful = std::count_if(rows->begin() + 3, rows->end(),
                                       [](const auto& row) { return row.figures.starsNeedingWait > 0; });
    EXPECT_GT(2 * skilful, static_cast<long>(rows->size() - 3));
}

// The curve: the first stages are gentle, each block of eight is harder on average than the one
// before, and within that a stage may dip for a breather but neither falls far below the stages just
// before it nor jumps far above every stage so far.
TEST_F(MeasuredCatalogue, DifficultyRisesWithSmallDipsAndNoCliffs) {
    constexpr std::size_t kBlock = 8;
    constexpr double kDeepestDip = 3.5;   // below the hardest of the previous four stages
    constexpr double kHighestStep = 4.0;  // above the hardest stage so far
    const std::vector<double> difficulty = Difficulties();
    ASSERT_GE(difficulty.size(), 2 * kBlock);
    EXPECT_GE((*rows)[0].figures.holdShare, 0.9) << "the first stage is won by holding";
    for (std::size_t i = 0; i < 3; ++i) EXPECT_LT(difficulty[i], 4.5) << "stage " << i + 1;
    double previousMean = -1;
    for (std::size_t start = 0; start + kBlock <= difficulty.size(); start += kBlock) {
        double mean = 0;
        for (std::size_t i = start; i < start + kBlock; ++i) mean += difficulty[i] / kBlock;
        EXPECT_GT(mean, previousMean) << "stages " << start + 1 << " to " << start + kBlock;
        previousMean = mean;
    }
    for (std::size_t i = 1; i < difficulty.size(); ++i) {
        const double hardestSoFar =
            *std::max_element(difficulty.begin(), difficulty.begin() + static_cast<long>(i));
        const double recentHardest =
            *std::max_element(difficulty.begin() + static_cast<long>(i >= 4 ? i - 4 : 0),
                              difficulty.begin() + static_cast<long>(i));
        EXPECT_LE(difficulty[i], hardestSoFar + kHighestStep) << "stage " << i + 1;
        EXPECT_GE(difficulty[i], recentHardest - kDeepestDip) << "stage " << i + 1;
    }
}

}  // namespace
