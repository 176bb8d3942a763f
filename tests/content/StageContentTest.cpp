// The shipped stage catalogue: every file loads and builds, a bad file names itself and the field,
// the pieces use every kind and family, and the measured catalogue keeps every rule of CatalogueChecks
// (won in time, stars within the popups' three, breathers, the chapter curve, varied motifs and layouts).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "apps/sim/CatalogueChecks.h"
#include "apps/sim/StageReport.h"
#include "content/Content.h"
#include "content/gameplay/GameplayTuning.h"
#include "content/stages/StageCatalogue.h"
#include "content/stages/StageContentError.h"
#include "content/stages/StageFileReader.h"
#include "content/stages/StageMotifs.h"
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

// ReadStageCatalogue takes this folder itself, while RegisterStages and RegisterAll take the
// content folder above it.
std::filesystem::path ShippedStages() {
    return DefaultContentFolder() / "data" / "stages";
}

// What the catalogue holds besides the plain kinds: the arrangements its later stages are built from.
struct Arrangements {
    std::set<std::string> kinds;
    std::set<std::size_t> rotorArms;  // hazards on one rotor
    bool starOnMovingPiece = false;
    bool starOnRotor = false;
    bool slopedSlider = false;  // a moving piece whose path is not level
    // Filled by the test from each stage's motifs, not by Collect, which sees only pieces.
    std::set<std::string> families;

    // Adds to what earlier calls found and resets nothing, so one object can gather the whole
    // catalogue. The recursion ends at a piece that carries no others.
    void Collect(const std::vector<StagePieceFile>& pieces) {
        for (const StagePieceFile& piece : pieces) {
            kinds.insert(piece.kind);
            // Looks at directly carried pieces only; deeper ones are judged when the recursion
            // reaches the piece that carries them.
            const auto carries = [&piece](const char* kind) {
                return std::any_of(piece.pieces.begin(), piece.pieces.end(),
                                   [kind](const StagePieceFile& carried) { return carried.kind == kind; });
            };
            if (piece.kind == "rotor") {
                // A rotor with two obstacles and a star adds 2, as only the obstacles count. One
                // without obstacles adds 0.
                rotorArms.insert(static_cast<std::size_t>(
                    std::count_if(piece.pieces.begin(), piece.pieces.end(),
                                  [](const StagePieceFile& carried) { return carried.kind == "obstacle"; })));
                starOnRotor = starOnRotor || carries("star");
            }
            if (piece.kind == "moving") {
                starOnMovingPiece = starOnMovingPiece || carries("star");
                // Compares the heights of the two ends: from [-3, -5] to [3, -5] is level, and to
                // [3, -4] is sloped. A vertical path counts as sloped too.
                slopedSlider = slopedSlider || piece.from[1] != piece.to[1];
            }
            Collect(piece.pieces);
        }
    }
};

// The catalogue's own rules (a hundred stages, names, layouts, labels) are CatalogueChecks', run on the
// measured catalogue below; this is what it is built from.
TEST(StageContent, ShippedCatalogueUsesEveryPieceKindArrangementAndFamily) {
    // Reads the files directly, so nothing has to be registered in Resources first.
    const std::vector<StageFile> stages = ReadStageCatalogue(ShippedStages());
    ASSERT_EQ(stages.size(), static_cast<std::size_t>(Gravlo::Sim::CatalogueChecks::kStages));
    Arrangements found;
    for (const StageFile& stage : stages) {
        found.Collect(stage.pieces);
        const std::set<std::string> families = StageMotifs::FamiliesOf(StageMotifs::MotifsOf(stage));
        found.families.insert(families.begin(), families.end());
    }
    // Equality works both ways: a kind that no stage uses fails, and so does a kind in the files
    // that is missing from this list.
    EXPECT_EQ(found.kinds,
              (std::set<std::string>{"obstacle", "moving", "breakable", "star", "end", "rotor", "speed"}));
    // Each of these counts must occur somewhere, but other counts are allowed, unlike the kinds
    // above.
    for (const std::size_t arms : {1u, 2u, 3u, 4u})
        EXPECT_TRUE(found.rotorArms.count(arms)) << arms << " arms";
    EXPECT_TRUE(found.starOnMovingPiece);
    EXPECT_TRUE(found.starOnRotor);
    EXPECT_TRUE(found.slopedSlider);
    EXPECT_EQ(found.families,
              std::set<std::string>(std::begin(StageMotifs::kFamilies), std::end(StageMotifs::kFamilies)));
}

TEST(StageContent, EveryStageTemplateBuildsWithItsAssetAndEndTrigger) {
    RegisterAll(DefaultContentFolder());
    const auto catalogue = LoadStageCatalogue();
    // Keeps the loop from passing on an empty or badly shortened catalogue; the exact count is
    // tested on the files above.
    ASSERT_GE(catalogue.size(), 40u);
    for (const auto& info : catalogue) {
        SCOPED_TRACE(info->id());
        Engine::Node& root = Engine::Instantiate(*info->stageObject());
        const auto* stage = root.GetComponent<Gravlo::Gameplay::StageObject>();
        ASSERT_NE(stage, nullptr);
        // Compares addresses, so the built stage has to point at the very info it was loaded from,
        // not at an equal copy.
        EXPECT_EQ(stage->info(), info.get());
        EXPECT_TRUE(stage->endOfStage);
        EXPECT_TRUE(stage->sfxDeath && stage->sfxStarCollected && stage->sfxBreakObstacle);
        // Removes each stage before the next is instantiated, so they do not pile up in the
        // runtime.
        Engine::Runtime::Destroy(root);
    }
}

// A folder holding one good stage and the file under test.
class BrokenStageFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so the tests of this fixture do not share a
        // folder. Clearing it first removes files that an interrupted run left behind.
        folder =
            std::filesystem::temp_directory_path() /
            ("gravlo-stages-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Takes id "good" and index 1, so a file under test needs another id and index 2 unless a
        // clash or a gap is its point. The folder must exist by now, as a file stream does not
        // create one.
        Write("good.json", Stage(R"("id": "good", "index": 1)",
                                 R"({"kind": "end", "position": [0, -20], "size": [6, 1]})"));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The head brings the id and index without braces, and the name and difficulty are fixed, so a
    // fault can come only from the two arguments.
    static std::string Stage(const std::string& head, const std::string& pieces) {
        return "{" + head + R"(, "name": "N", "difficulty": "easy", "pieces": [)" + pieces + "]}";
    }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream is flushed and closed at the end of this statement, before the
        // catalogue is read. Opening it truncates, so a second write to the same name replaces the
        // first.
        std::ofstream(folder / name) << text;
    }
    std::string ErrorOfCatalogue() const {
        // Other exception types are not caught and fail the test. "no error" contains neither the
        // file's path nor a field, so a file that is wrongly accepted fails both searches.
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
    // For "pieces[1]" and 126: the root object is level 1, pieces level 2 and pieces[1] level 3,
    // so 126 further steps reach level 129, the first one past the limit of 128.
    for (std::size_t i = 0; i < levels; ++i) field += "[0]";
    return "JSON field '" + field + "'";
}

TEST_F(BrokenStageFile, FailsNamingTheFileAndTheField) {
    // Put first in nearly all the rows, so the piece under test is pieces[1] in the messages.
    const std::string end = R"({"kind": "end", "position": [0, -20], "size": [6, 1]})";
    const std::string head = R"("id": "bad", "index": 2)";
    const auto obstacleOfSize = [&](const std::string& size) {
        return Stage(head, end + R"(, {"kind": "obstacle", "position": [0, -3], "size": )" + size + "}");
    };
    struct Case {
        std::string text;
        std::string field;
    };
    // Each text has one fault, and field is the part of the message that must name it. 3e38 still
    // fits a float and is refused by the range for rotors, while -1e39 does not fit and is refused
    // as a number. 4294967296 is 2 to the power 32, one more than 32 bits hold. Index 3 leaves a
    // gap because good.json has 1 and no file has 2.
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
        // Overwrites the previous row's file, so the folder holds just good.json and one bad file
        // at a time.
        Write("bad.json", row.text);
        const std::string error = ErrorOfCatalogue();
        // In the rows where an id or index is used twice, good.json holds the same value, yet the
        // message has to name bad.json.
        EXPECT_NE(error.find((folder / "bad.json").string()), std::string::npos) << error;
        EXPECT_NE(error.find(row.field), std::string::npos) << error;
    }
}

TEST_F(BrokenStageFile, RegistersNothingWhenAnyFileIsBad) {
    const std::filesystem::path contentFolder = folder / "content";
    std::filesystem::create_directories(contentFolder / "data" / "stages");
    // A good stage lies beside the bad one, so there is something that could be registered by
    // mistake: all files must be read before the first is registered.
    std::filesystem::copy_file(folder / "good.json", contentFolder / "data" / "stages" / "good.json");
    std::ofstream(contentFolder / "data" / "stages" / "bad.json") << "{ not json";
    EXPECT_THROW(RegisterStages(contentFolder), StageContentError);
    EXPECT_TRUE(Engine::Resources::PathsIn(StageCatalogue::kInfoFolder).empty());
    EXPECT_TRUE(Engine::Resources::PathsIn(StageCatalogue::kTemplateFolder).empty());
}

// The catalogue measured once, with its files and chapters, for the rules of CatalogueChecks.
class MeasuredCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once for the whole suite, so it first clears what earlier tests registered. The
        // popups' stars are read from Resources further down and need RegisterAll to have run.
        Engine::Runtime::Reset();
        RegisterAll(DefaultContentFolder());
        // The measurements advance in physics steps, so they describe real play only if the
        // engine's step is exactly the tuned one.
        ASSERT_EQ(Engine::Time::fixedDeltaTime(), Tuning::kPhysicsStep);
        catalogue = new Gravlo::Sim::CatalogueChecks::Catalogue(
            Gravlo::Sim::CatalogueChecks::MeasureCatalogue(DefaultContentFolder()));
        popupStars = StarsTheResultPopupsShow();
        for (const auto& row : catalogue->rows)
            std::printf("%s\n", Gravlo::Sim::StageReport::JsonLine(row).c_str());
    }
    static void TearDownTestSuite() {
        delete catalogue;
        catalogue = nullptr;
    }
    // The stars a result popup's row can show: the most a stage may hold.
    static std::size_t StarsTheResultPopupsShow() {
        // Starts at the largest value so that the first popup replaces it: rows of 3 and 5 images
        // give 3. A popup without a row counts as 0, which then fails the comparison with
        // kMostStars.
        std::size_t fewest = SIZE_MAX;
        for (const char* popup : {"UIPopupWin", "UIPopupDefeat"}) {
            const auto tree =
                Engine::Resources::Load<Engine::Template>(PopupBuild::ElementPath(popup))->Build();
            const auto* row = tree->GetComponentInChildren<Gravlo::UI::UIWidgetStarsResults>();
            fewest = std::min(fewest, row ? row->starsImages.size() : 0);
        }
        return fewest;
    }

    // Static because gtest makes a new fixture object for each test while the suite's setup runs
    // once. The suite owns the pointer and deletes it in its teardown.
    static inline Gravlo::Sim::CatalogueChecks::Catalogue* catalogue = nullptr;
    static inline std::size_t popupStars = 0;
};

TEST_F(MeasuredCatalogue, EveryStageIsMeasuredInTenChapters) {
    ASSERT_EQ(catalogue->rows.size(), catalogue->stages.size());
    EXPECT_EQ(catalogue->chapters.size(), static_cast<std::size_t>(Gravlo::Sim::CatalogueChecks::kChapters));
}

// The most stars the rules let a stage hold is what the result popups show.
TEST_F(MeasuredCatalogue, TheResultPopupsShowAsManyStarsAsAStageMayHold) {
    // Equality guards both directions: a higher limit would allow stars the popups cannot show,
    // and a lower one would leave images that no stage can fill.
    EXPECT_EQ(popupStars, static_cast<std::size_t>(Gravlo::Sim::CatalogueChecks::kMostStars));
}

// Every rule of the catalogue (docs/stages.md, "The curve"): each broken one is printed, naming the stage.
TEST_F(MeasuredCatalogue, KeepsEveryRuleOfTheCatalogue) {
    const std::vector<Gravlo::Sim::CatalogueChecks::Finding> findings =
        Gravlo::Sim::CatalogueChecks::Check(*catalogue);
    // Not fatal, so one run lists all the broken rules rather than stopping at the first.
    for (const auto& finding : findings) ADD_FAILURE() << finding.Line();
    EXPECT_TRUE(findings.empty()) << findings.size() << " broken rules";
}

}  // namespace
