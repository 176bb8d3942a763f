// The shipped stage catalogue: every file loads and builds, a bad file names itself and the field,
// and every stage can be won within the intended time by the ball as it really moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/gameplay/GameplayTuning.h"
#include "content/stages/StageCatalogue.h"
#include "content/stages/StageContentError.h"
#include "content/stages/StageFileReader.h"
#include "engine/Collider.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/MovingObstacle.h"
#include "game/gameplay/StageObject.h"
#include "game/gameplay/StageObstacle.h"

namespace {

using namespace Gravlo::Content;
namespace Tuning = GameplayTuning;

std::filesystem::path ShippedStages() { return DefaultContentFolder() / "data" / "stages"; }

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
    const auto rank = [](const std::string& label) { return label == "easy" ? 0 : label == "normal" ? 1 : 2; };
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
        folder = std::filesystem::temp_directory_path() /
                 ("gravlo-stages-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Write("good.json", Stage(R"("id": "good", "index": 1)", R"({"kind": "end", "position": [0, -20], "size": [6, 1]})"));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string Stage(const std::string& head, const std::string& pieces) {
        return "{" + head + R"(, "name": "N", "difficulty": "easy", "pieces": [)" + pieces + "]}";
    }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(folder / name) << text; }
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

TEST_F(BrokenStageFile, FailsNamingTheFileAndTheField) {
    const std::string end = R"({"kind": "end", "position": [0, -20], "size": [6, 1]})";
    const std::string head = R"("id": "bad", "index": 2)";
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
        {Stage(head, end + R"(, {"kind": "moving", "from": [-3, -5], "to": [3, -5], "size": [2, 0.5], "speed": 0})"),
         "pieces[1].speed"},
        {Stage(head, end + R"(, {"kind": "rotor", "position": [2, -5], "degreesPerSecond": 40,)"
                           R"( "pieces": [{"kind": "obstacle", "position": [1, 0], "size": [-1, 0.4]}]})"),
         "pieces[1].pieces[0].size"},
        {Stage(head, R"({"kind": "star", "position": [0, -3]})"), "pieces: a stage needs exactly one \"end\""},
        {Stage(R"("id": "bad", "index": 1)", end), "index: 1 is already used"},
        {Stage(R"("id": "good", "index": 2)", end), "id: 'good' is already used"},
        {Stage(R"("id": "bad", "index": 3)", end), "index: 3 leaves a gap"},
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

// Plays a stage as the ball really moves: along x = 0, one step of speed × smoothing × physics step
// down on each physics step while held, none while released. The set of heights the ball can be at
// is carried from step to step against the hazards as the engine moves them; the stage is won once
// that set reaches the end trigger. The ball is taken a little larger than it is, so the way found
// leaves a good player some room.
class StagePlaythrough {
public:
    static constexpr float kMargin = 0.15f;
    static constexpr float kTimeLimit = 40;

    explicit StagePlaythrough(Gravlo::Gameplay::StageObject& stage) : stage_(stage) {
        CollectColliders<Gravlo::Gameplay::StageObstacle>(hazards_);
        CollectColliders<Gravlo::Gameplay::MovingObstacle>(hazards_);
        CollectColliders<Gravlo::Gameplay::EndOfStage>(ends_);
    }

    // The lowest height the ball could get to.
    float deepest() const { return deepest_; }

    // Seconds of the quickest win; a negative value when there is none within the limit.
    float QuickestWin() {
        const float step = Tuning::kBallSpeed * Tuning::kBallSmoothing * Tuning::kPhysicsStep;
        const float deepest = -Lowest() + 2;
        const std::size_t heights = static_cast<std::size_t>(deepest / step) + 1;
        std::vector<char> reachable(heights, 0), next(heights, 0);
        reachable[0] = 1;
        const int steps = static_cast<int>(kTimeLimit / Tuning::kPhysicsStep);
        for (int frame = 1; frame <= steps; ++frame) {
            // The hazards as the next physics step will find them.
            Engine::Runtime::Tick(Tuning::kPhysicsStep);
            for (std::size_t k = 0; k < heights; ++k) next[k] = reachable[k] || (k > 0 && reachable[k - 1]);
            for (Engine::Collider* hazard : hazards_) Exclude(hazard->WorldShape(), step, next);
            if (std::none_of(next.begin(), next.end(), [](char c) { return c != 0; })) return -1;
            for (std::size_t k = 0; k < heights; ++k) {
                if (!next[k]) continue;
                deepest_ = std::min(deepest_, -static_cast<float>(k) * step);
                if (TouchesEnd(-static_cast<float>(k) * step)) return frame * Tuning::kPhysicsStep;
            }
            reachable.swap(next);
        }
        return -1;
    }

private:
    template <class Piece>
    void CollectColliders(std::vector<Engine::Collider*>& into) const {
        std::vector<Piece*> pieces;
        stage_.node().GetComponentsInChildren(pieces);
        for (Piece* piece : pieces) piece->node().GetComponentsInChildren(into);
    }

    float Lowest() const {
        float lowest = 0;
        for (Engine::Collider* end : ends_) lowest = std::min(lowest, end->WorldShape().centre.y);
        return lowest;
    }

    static bool Overlaps(const Engine::Collider::Shape& box, Engine::Vec3 centre, float radius) {
        const Engine::Vec3 offset = centre - box.centre;
        Engine::Vec3 closest = box.centre;
        const float half[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
        for (int axis = 0; axis < 3; ++axis)
            closest = closest + box.axes[axis] * std::clamp(Engine::Vec3::Dot(offset, box.axes[axis]), -half[axis],
                                                            half[axis]);
        const Engine::Vec3 gap = centre - closest;
        return Engine::Vec3::Dot(gap, gap) <= radius * radius;
    }

    static void Exclude(const Engine::Collider::Shape& box, float step, std::vector<char>& heights) {
        const float radius = Tuning::kBallRadius + kMargin;
        float reachY = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const float half = axis == 0 ? box.halfExtents.x : axis == 1 ? box.halfExtents.y : box.halfExtents.z;
            reachY += std::abs(box.axes[axis].y) * half;
        }
        const float top = box.centre.y + reachY + radius, bottom = box.centre.y - reachY - radius;
        const long first = std::max(0L, static_cast<long>(std::floor(-top / step)));
        const long last = std::min(static_cast<long>(heights.size()) - 1, static_cast<long>(std::ceil(-bottom / step)));
        for (long k = first; k <= last; ++k)
            if (heights[k] && Overlaps(box, {0, -static_cast<float>(k) * step, 0}, radius)) heights[k] = 0;
    }

    bool TouchesEnd(float y) const {
        for (Engine::Collider* end : ends_)
            if (Overlaps(end->WorldShape(), {0, y, 0}, Tuning::kBallRadius)) return true;
        return false;
    }

    Gravlo::Gameplay::StageObject& stage_;
    std::vector<Engine::Collider*> hazards_;
    std::vector<Engine::Collider*> ends_;
    float deepest_ = 0;
};

TEST(StageContent, EveryStageCanBeWonInTenToFortySeconds) {
    RegisterAll(DefaultContentFolder());
    ASSERT_EQ(Engine::Time::fixedDeltaTime(), Tuning::kPhysicsStep);
    for (const auto& info : LoadStageCatalogue()) {
        SCOPED_TRACE(info->id());
        Engine::Node& root = Engine::Instantiate(*info->stageObject());
        StagePlaythrough playthrough(*root.GetComponent<Gravlo::Gameplay::StageObject>());
        const float seconds = playthrough.QuickestWin();
        std::printf("stage %d %-16s quickest win %.2f s\n", info->stageIndex(), info->id().c_str(), seconds);
        EXPECT_GE(seconds, 10.0f) << "the ball gets no lower than y = " << playthrough.deepest();
        EXPECT_LE(seconds, StagePlaythrough::kTimeLimit);
        Engine::Runtime::Destroy(root);
        Engine::Runtime::Tick(Tuning::kPhysicsStep);
    }
}

}  // namespace
