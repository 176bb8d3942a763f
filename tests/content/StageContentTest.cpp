// The shipped stage catalogue: every file loads and builds, a bad file names itself and the field,
// and every stage can be won within the intended time by the ball as it really moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "apps/sim/StagePlanner.h"
#include "content/Content.h"
#include "content/gameplay/GameplayTuning.h"
#include "content/stages/StageCatalogue.h"
#include "content/stages/StageContentError.h"
#include "content/stages/StageFileReader.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "game/gameplay/StageObject.h"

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

TEST(StageContent, ShippedCatalogueHasFifteenStagesOfRisingDifficultyUsingEveryPieceKind) {
    const std::vector<StageFile> stages = ReadStageCatalogue(ShippedStages());
    ASSERT_GE(stages.size(), 15u);
    std::set<std::string> kinds;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        EXPECT_EQ(stages[i].index, static_cast<int>(i + 1));
        CollectKinds(stages[i].pieces, kinds);
    }
    const auto rank = [](const std::string& label) {
        return label == "easy" ? 0 : label == "normal" ? 1 : 2;
    };
    EXPECT_TRUE(std::is_sorted(stages.begin(), stages.end(), [&](const StageFile& a, const StageFile& b) {
        return rank(a.difficulty) < rank(b.difficulty);
    }));
    EXPECT_EQ(kinds, (std::set<std::string>{"obstacle", "moving", "breakable", "star", "end", "rotor"}));
}

TEST(StageContent, EveryStageTemplateBuildsWithItsAssetAndEndTrigger) {
    RegisterAll(DefaultContentFolder());
    const auto catalogue = LoadStageCatalogue();
    ASSERT_GE(catalogue.size(), 15u);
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

// The ball as the stages are laid out for it: from the start, one step of speed × smoothing ×
// physics step down along -y on each held physics step.
Gravlo::Sim::StagePlanner::Ball TunedBall() {
    return {Tuning::kBallStart,
            {0, -1, 0},
            Tuning::kBallSpeed * Tuning::kBallSmoothing * Tuning::kPhysicsStep,
            Tuning::kBallRadius};
}

constexpr float kMargin = 0.15f;  // room a good player is left around the ball
constexpr float kTimeLimit = 40;

TEST(StageContent, EveryStageCanBeWonInTenToFortySeconds) {
    RegisterAll(DefaultContentFolder());
    ASSERT_EQ(Engine::Time::fixedDeltaTime(), Tuning::kPhysicsStep);
    for (const auto& info : LoadStageCatalogue()) {
        SCOPED_TRACE(info->id());
        Engine::Node& root = Engine::Instantiate(*info->stageObject());
        Gravlo::Sim::StagePlanner planner(*root.GetComponent<Gravlo::Gameplay::StageObject>(), TunedBall(),
                                          kMargin);
        // One physics step per frame, so a frame of the plan is a step of the ball.
        const auto plan = planner.Find([] { Engine::Runtime::Tick(Tuning::kPhysicsStep); },
                                       static_cast<int>(kTimeLimit / Tuning::kPhysicsStep));
        const float seconds = static_cast<float>(plan.held.size()) * Tuning::kPhysicsStep;
        std::printf("stage %d %-16s quickest win %.2f s\n", info->stageIndex(), info->id().c_str(),
                    plan.won ? seconds : -1.0f);
        EXPECT_TRUE(plan.won) << "the ball gets no further than " << plan.deepest << " down";
        EXPECT_GE(seconds, 10.0f);
        EXPECT_LE(seconds, kTimeLimit);
        Engine::Runtime::Destroy(root);
        Engine::Runtime::Tick(Tuning::kPhysicsStep);
    }
}

}  // namespace
