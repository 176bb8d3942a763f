// The skin catalogue and collecting config: the shipped files pass the content check, and a bad file or
// a broken registration fails it naming what is wrong.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/Content.h"
#include "content/skins/SkinContent.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "game/render/WorldPalette.h"
#include "game/skins/PlayerSkinCollectingConfig.h"
#include "game/skins/PlayerSkinCollectingRepository.h"
#include "game/skins/SkinAppearance.h"
#include "game/skins/SkinInfo.h"
#include "game/skins/SkinsRepository.h"
#include "game/ui/UIPopupSkins.h"
#include "game/ui/UIWidgetSkin.h"
#include "tests/game/skins/SkinsScene.h"

namespace {

using namespace Gravlo;
using Gravlo::Skins::SkinInfo;
using Gravlo::Skins::SkinRarity;

// Runs `check` and returns its error text, or "" when it passes.
template <class F>
std::string ErrorOf(F&& check) {
    // Only exceptions derived from std::exception become text; another thrown type passes through
    // and fails the running test itself. A check that returns normally reaches the empty string,
    // so comparing with "" asks that nothing was thrown.
    try {
        check();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

// The two adjacent raw literals are joined into one JSON object. It gives no rarity, and the table
// rows that break only the config rely on such an entry being accepted.
constexpr const char* kDefaultSkin =
    R"({"id": "bskin_default", "prefabName": "ball_default", "isUnlockedByDefault": true,)"
    R"( "look": {"base": "#5B7CFF", "accent": "#FFFFFF"}})";
constexpr const char* kCoralSkin =
    R"({"id": "bskin_coral", "prefabName": "ball_coral", "look": {"base": "#FF7A85", "accent": "#FFE3E6"}})";
// Acceptable beside a catalogue that holds bskin_coral, so rows using it put their fault in
// SkinInfos.json. The SkinIdTwice row has no coral skin and still expects the catalogue's error,
// so the catalogue must be judged before the pairs.
constexpr const char* kCoralPair = R"({"pairs": [{"skinId": "bskin_coral", "chanceWeight": 1}]})";

// Pastes the entries in unparsed, with the caller supplying the commas, which lets a row pass an
// unknown rarity or thousands of nested arrays.
std::string Catalogue(const std::string& skins) {
    return R"({"skins": [)" + skins + "]}";
}

// A ball that looks like a hazard would be read as one: no skin colour may sit in the coral family
// the stages use for what ends an attempt.
TEST(SkinContent, NoSkinColourReadsAsAHazard) {
    namespace World = Gravlo::Render::WorldPalette;
    // The family test itself: the hazard's face, its rim and its neighbours are in it; the safe pieces,
    // pale tints and other warm hues are not.
    for (const auto colour : {World::kHazard, World::kHazardRim, Engine::Render::Color::FromRgb(0xFF7A85)})
        EXPECT_TRUE(World::InHazardFamily(colour));
    // 0xFFE3E6 is a washed out coral beside the 0xFF7A85 tested above, so the family cannot be
    // decided by hue alone. A check that answered true to everything would pass the first loop and
    // fail here.
    for (const auto colour : {World::kEnd, World::kHub, World::kHubRim, World::kHubCore, World::kStar,
                              World::kBreakable, Engine::Render::Color::FromRgb(0xFFE3E6)})
        EXPECT_FALSE(World::InHazardFamily(colour));

    Content::RegisterAll(Content::DefaultContentFolder());
    // Counts the skins examined, because the loop below expects nothing when the folder loads
    // empty.
    int looks = 0;
    for (const auto& info : Engine::Resources::LoadAll<SkinInfo>(Skins::SkinsRepository::PATH_INFOS_FOLDER)) {
        const std::unique_ptr<Engine::Node> model = info->prefab()->Build();
        const auto* appearance = model->GetComponentInChildren<Skins::SkinAppearance>(true);
        // Fatal, since the next two lines read through the pointer.
        ASSERT_NE(appearance, nullptr) << info->id();
        EXPECT_FALSE(World::InHazardFamily(appearance->look.base)) << info->id() << "'s base";
        EXPECT_FALSE(World::InHazardFamily(appearance->look.accent)) << info->id() << "'s accent";
        ++looks;
    }
    EXPECT_GT(looks, 0);
}

TEST(SkinContent, ShippedCatalogueAndConfigPassTheCheck) {
    Content::RegisterAll(Content::DefaultContentFolder());
    // The check reports by throwing, so it is handed over uncalled and run inside ErrorOf's try
    // block. Comparing text rather than a flag prints the fault.
    EXPECT_EQ(ErrorOf(Content::CheckSkinContent), "");

    const auto infos = Engine::Resources::LoadAll<SkinInfo>(Skins::SkinsRepository::PATH_INFOS_FOLDER);
    // Keeps one entry per distinct rarity: skins that are Simple, Simple and Rare would leave 2
    // and fail the count after the loop, and an empty catalogue would leave 0.
    std::set<SkinRarity> rarities;
    for (const auto& info : infos) {
        SCOPED_TRACE(info->id());
        rarities.insert(info->rarity());
        EXPECT_TRUE(info->skinIcon().has_value()) << "the skins list shows the icon";
        ASSERT_NE(info->uiSkin(), nullptr);
        // Tested only if the loop meets the default id; that the id is present at all is covered
        // by CheckSkinContent above, which refuses a catalogue without it.
        if (info->id() == Skins::SkinsRepository::ID_SKIN_SELECTED_BY_DEFAULT) {
            EXPECT_TRUE(info->isUnlockedByDefault()) << "the ball starts in it";
        }
    }
    EXPECT_EQ(rarities.size(), 3u) << "every rarity tab lists something";

    // Something to collect on a first start.
    const auto config = Engine::Resources::Load<Skins::PlayerSkinCollectingConfig>(
        Skins::PlayerSkinCollectingRepository::PATH_SKIN_COLLECT_CONFIG);
    // One locked skin among the pairs is enough, as the flag can only turn from false to true. A
    // config without pairs leaves it false and fails.
    bool anyLocked = false;
    for (const auto& pair : config->pairs) anyLocked |= !pair.skinInfo->isUnlockedByDefault();
    EXPECT_TRUE(anyLocked);
}

TEST(SkinContent, SkinsPopupTemplatesBuildWithEveryPartAuthored) {
    Content::RegisterAll(Content::DefaultContentFolder());
    // Nothing shows the popup after it is built, so the expectations below see its state as
    // authored. popupRoot owns the tree that popup and list point into.
    const auto popupRoot = Engine::Resources::Load<Engine::Template>("UIElements/UIPopupSkins")->Build();
    const auto* popup = popupRoot->GetComponent<UI::UIPopupSkins>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popupRoot->activeSelf()) << "made on request, so its first show runs every hook";
    EXPECT_FALSE(popup->IsPreCached());
    EXPECT_TRUE(popup->animator && popup->buttonClose && popup->simpleRarityBtn && popup->rareRarityBtn &&
                popup->legendaryRarityBtn && popup->skinsListWidget);
    const UI::UIWidgetSkinsList& list = *popup->skinsListWidget;
    EXPECT_TRUE(list.skinsListContainer && list.topLine && list.backgroundImage && list.skinsCounter);

    // The path is the list widget's own constant, so this notices when the constant and the
    // registered tile template drift apart.
    const auto tileRoot =
        Engine::Resources::Load<Engine::Template>(UI::UIWidgetSkinsList::SKIN_WIDGET_PREFAB_NAME)->Build();
    const auto* tile = tileRoot->GetComponent<UI::UIWidgetSkin>();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->borderImageContainer && tile->skinImage && tile->lockedSkinImage && tile->markImage &&
                tile->button);
    // A new tile starts with neither border nor locked picture, so the code that fills it has to
    // switch on what a skin needs.
    EXPECT_FALSE(tile->borderImageContainer->activeSelf());
    EXPECT_FALSE(tile->lockedSkinImage->node().activeSelf());
    EXPECT_NE(tile->borderImageContainer->GetComponent<Engine::UI::Image>(), nullptr);
}

// The name becomes part of the test's name, so gtest needs it unique and made of letters, digits
// and underscores. Each row gives both files in full, even when one is good, and expected is
// matched as a part of the error.
struct BadFileCase {
    const char* name;
    std::string catalogue;
    std::string config;
    std::string expected;  // the file and field named
};

class SkinContentBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(SkinContentBadFile, IsRefusedNamingTheFileAndFieldAndRegistersNothing) {
    const BadFileCase& test = GetParam();
    Testing::ContentCopy content;
    content.WriteSkinFile("SkinInfos.json", test.catalogue);
    content.WriteSkinFile("PlayerSkinsCollectingConfig.json", test.config);

    // Registers the skins alone rather than through RegisterAll, so the stage files cannot be the
    // source of the error.
    const std::string error = ErrorOf([&] { Content::RegisterSkinContent(content.folder()); });
    // A registration that wrongly succeeds gives an empty error, which contains no row's expected
    // text and so fails here too. An empty expected text would match anything.
    EXPECT_NE(error.find(test.expected), std::string::npos) << error;
    // Rows with a good catalogue and a bad config need the infos and models absent as well, so
    // nothing may stay registered from the first file once the second is refused. The lookups also
    // need a registry that was empty before the test.
    EXPECT_TRUE(Engine::Resources::PathsIn(Skins::SkinsRepository::PATH_INFOS_FOLDER).empty());
    EXPECT_TRUE(Engine::Resources::PathsIn(SkinInfo::PATH_PREFABS_FOLDER).empty());
    EXPECT_FALSE(Engine::Resources::Exists(Skins::PlayerSkinCollectingRepository::PATH_SKIN_COLLECT_CONFIG));
}

// Messages count entries from 0, so pairs[1] is the second pair. Two weights of 2000000000 each
// fit an int, but their sum of 4000000000 passes 2147483647 at the second, which is the one
// blamed. 1e999 is too large for a double and is refused as a number, while 1e38 and 1.01 can be
// read and are refused by the full bar rule. NotJson expects only the file name, leaving the
// parser's wording free.
INSTANTIATE_TEST_SUITE_P(
    Table, SkinContentBadFile,
    ::testing::Values(
        BadFileCase{
            "PairOutsideTheCatalogue", Catalogue(std::string(kDefaultSkin) + "," + kCoralSkin),
            R"({"pairs": [{"skinId": "bskin_coral", "chanceWeight": 1}, {"skinId": "bskin_nope", "chanceWeight": 1}]})",
            "PlayerSkinsCollectingConfig.json: pairs[1].skinId: \"bskin_nope\" is not a skin of the "
            "catalogue"},
        BadFileCase{"NoDefaultSkin", Catalogue(kCoralSkin), kCoralPair,
                    "SkinInfos.json: skins: no skin \"bskin_default\""},
        BadFileCase{"NoPairs", Catalogue(std::string(kDefaultSkin) + "," + kCoralSkin), R"({"pairs": []})",
                    "PlayerSkinsCollectingConfig.json: pairs: needs at least one skin"},
        BadFileCase{"NegativeWeight", Catalogue(std::string(kDefaultSkin) + "," + kCoralSkin),
                    R"({"pairs": [{"skinId": "bskin_coral", "chanceWeight": -2}]})",
                    "PlayerSkinsCollectingConfig.json: pairs[0].chanceWeight: must not be negative"},
        BadFileCase{"UnknownRarity",
                    Catalogue(std::string(kDefaultSkin) +
                              R"(, {"id": "bskin_coral", "prefabName": "ball_coral", "rarity": "Epic",)"
                              R"( "look": {"base": "#FF7A85", "accent": "#FFE3E6"}})"),
                    kCoralPair, "SkinInfos.json: skins[1].rarity: \"Epic\" is not a rarity"},
        BadFileCase{"SkinIdTwice", Catalogue(std::string(kDefaultSkin) + "," + kDefaultSkin), kCoralPair,
                    "SkinInfos.json: skins[1].id: \"bskin_default\" is used twice"},
        BadFileCase{"NotJson", "{\"skins\": [", kCoralPair, "SkinInfos.json: "},
        BadFileCase{"ANumberBeyondDoubleRange", Catalogue(std::string(kDefaultSkin) + "," + kCoralSkin),
                    R"({"progressForLevel": 1e999, "pairs": [{"skinId": "bskin_coral", "chanceWeight": 1}]})",
                    "PlayerSkinsCollectingConfig.json: JSON field 'progressForLevel': 1e999 is out of range"},
        BadFileCase{
            "AStarBeyondDoubleRange", Catalogue(std::string(kDefaultSkin) + "," + kCoralSkin),
            R"({"progressForOneStar": 1e999, "pairs": [{"skinId": "bskin_coral", "chanceWeight": 1}]})",
            "PlayerSkinsCollectingConfig.json: JSON field 'progressForOneStar': 1e999 is out of range"},
        // Each win would carry more than a full bar over to the next target, so the bar grows unbounded.
        BadFileCase{"ProgressForAWinBeyondAFullBar", Catalogue(std::string(kDefaultSkin) + "," + kCoralSkin),
                    R"({"progressForLevel": 1e38, "pairs": [{"skinId": "bskin_coral", "chanceWeight": 1}]})",
                    "PlayerSkinsCollectingConfig.json: progressForLevel: 1e+38 is more than a full bar (1)"},
        BadFileCase{"ProgressForAWinJustPastAFullBar",
                    Catalogue(std::string(kDefaultSkin) + "," + kCoralSkin),
                    R"({"progressForLevel": 1.01, "pairs": [{"skinId": "bskin_coral", "chanceWeight": 1}]})",
                    "PlayerSkinsCollectingConfig.json: progressForLevel: 1.01 is more than a full bar (1)"},
        BadFileCase{
            "ProgressForAStarBeyondAFullBar", Catalogue(std::string(kDefaultSkin) + "," + kCoralSkin),
            R"({"progressForOneStar": 1e38, "pairs": [{"skinId": "bskin_coral", "chanceWeight": 1}]})",
            "PlayerSkinsCollectingConfig.json: progressForOneStar: 1e+38 is more than a full bar (1)"},
        BadFileCase{"NoProgressForAWin", Catalogue(std::string(kDefaultSkin) + "," + kCoralSkin),
                    R"({"progressForLevel": 0, "pairs": [{"skinId": "bskin_coral", "chanceWeight": 1}]})",
                    "PlayerSkinsCollectingConfig.json: progressForLevel: must be greater than 0"},
        BadFileCase{"NegativeProgressForAWin", Catalogue(std::string(kDefaultSkin) + "," + kCoralSkin),
                    R"({"progressForLevel": -0.1, "pairs": [{"skinId": "bskin_coral", "chanceWeight": 1}]})",
                    "PlayerSkinsCollectingConfig.json: progressForLevel: must be greater than 0"},
        BadFileCase{
            "NegativeProgressForAStar", Catalogue(std::string(kDefaultSkin) + "," + kCoralSkin),
            R"({"progressForOneStar": -0.01, "pairs": [{"skinId": "bskin_coral", "chanceWeight": 1}]})",
            "PlayerSkinsCollectingConfig.json: progressForOneStar: must not be negative"},
        BadFileCase{
            "WeightsThatOverflow", Catalogue(std::string(kDefaultSkin) + "," + kCoralSkin),
            R"({"pairs": [{"skinId": "bskin_coral", "chanceWeight": 2000000000},)"
            R"( {"skinId": "bskin_default", "chanceWeight": 2000000000}]})",
            "PlayerSkinsCollectingConfig.json: pairs[1].chanceWeight: the weights add up to more than "
            "2147483647"},
        BadFileCase{"WeightBeyondDoubleRange", Catalogue(std::string(kDefaultSkin) + "," + kCoralSkin),
                    R"({"pairs": [{"skinId": "bskin_coral", "chanceWeight": 1e999}]})",
                    "PlayerSkinsCollectingConfig.json: JSON field 'pairs[0].chanceWeight': 1e999 is out of "
                    "range"},
        BadFileCase{
            "NestedThousandsOfLevels",
            Catalogue(std::string(kDefaultSkin) + "," + std::string(3000, '[') + std::string(3000, ']')),
            kCoralPair, "SkinInfos.json: JSON field 'skins[1][0][0][0][0]"}),
    [](const auto& info) { return std::string(info.param.name); });

// The accepted side of the limits in the table: 1 for a win registers where 1.01 is refused, and 0
// per star is allowed although 0 for a win is not.
TEST(SkinContent, AWinWorthUpToAFullBarRegisters) {
    // The richest shipped stage holds 3 stars: 0.25 + 3 x 0.25 fills the bar exactly.
    const std::pair<const char*, const char*> amounts[] = {{"1", "0"}, {"0.25", "0.25"}, {"0.01", "0"}};
    for (const auto& [level, star] : amounts) {
        SCOPED_TRACE(std::string(level) + " + " + star + " per star");
        // Each round registers the same paths, so the previous round's registrations are cleared
        // first.
        Engine::Runtime::Reset();
        Testing::ContentCopy content;
        // Only the config is replaced, so the copied catalogue has to list bskin_coral for the
        // pair to be accepted.
        content.WriteSkinFile("PlayerSkinsCollectingConfig.json",
                              std::string(R"({"progressForLevel": )") + level +
                                  R"(, "progressForOneStar": )" + star +
                                  R"(, "pairs": [{"skinId": "bskin_coral", "chanceWeight": 1}]})");
        EXPECT_EQ(ErrorOf([&] { Content::RegisterSkinContent(content.folder()); }), "");
    }
}

TEST(SkinContent, CheckFailsOnAModelTemplateThatIsMissingOrUnmarked) {
    // The shipped content passes the check by itself, so the one skin added next is the cause of
    // both errors.
    Content::RegisterAll(Content::DefaultContentFolder());
    // Lies under SkinInfos/, so the check meets the ghost among the shipped skins. It has no icon
    // or UI skin either, yet the expected message speaks only of its model.
    Engine::Resources::Register("SkinInfos/999_bskin_ghost", [] {
        return std::make_shared<SkinInfo>("bskin_ghost", "ball_ghost", std::nullopt, nullptr,
                                          SkinRarity::Rare, false);
    });
    EXPECT_EQ(ErrorOf(Content::CheckSkinContent),
              "Skin \"bskin_ghost\": model template SkinPrefabs/ball_ghost is missing");

    // The template now exists but builds a bare node, which takes the check on to its next rule.
    // Registered any earlier, it would hide the missing template error expected above.
    Engine::Resources::RegisterTemplate("SkinPrefabs/ball_ghost",
                                        [] { return std::make_unique<Engine::Node>("ghost"); });
    EXPECT_EQ(ErrorOf(Content::CheckSkinContent),
              "Skin \"bskin_ghost\": model template SkinPrefabs/ball_ghost has no SkinObject on its root");
}

TEST(SkinContent, CheckFailsOnACatalogueWithoutTheDefaultSkinAndOnAPairOutsideIt) {
    // Registered by code rather than read from the files, which refuse both.
    const auto coral = std::make_shared<SkinInfo>("bskin_coral", "ball_coral", std::nullopt, nullptr,
                                                  SkinRarity::Simple, false);
    Engine::Resources::Register("SkinInfos/000_bskin_coral", [coral] { return coral; });
    // A complete model, with SkinObject on its root, so that the coral skin itself gives the check
    // nothing to report.
    Engine::Resources::RegisterTemplate("SkinPrefabs/ball_coral", [] {
        auto root = std::make_unique<Engine::Node>("ball_coral");
        root->AddComponent<Skins::SkinObject>();
        return root;
    });
    // Left out of SkinInfos/, so the config's pair is the only way to reach this skin.
    const auto stray = std::make_shared<SkinInfo>("bskin_stray", "ball_stray", std::nullopt, nullptr,
                                                  SkinRarity::Simple, false);
    Engine::Resources::Register(Skins::PlayerSkinCollectingRepository::PATH_SKIN_COLLECT_CONFIG, [stray] {
        return std::make_shared<Skins::PlayerSkinCollectingConfig>(
            0.1f, 0.08f, std::vector<Skins::PlayerSkinsCollectingConfigPair>{{stray, 1}});
    });
    // The stray pair is already registered here, but the missing default skin is reported first.
    // Adding that skin is then enough to bring out the second error from the same setup.
    EXPECT_EQ(ErrorOf(Content::CheckSkinContent), "Skin catalogue: no skin \"bskin_default\"");

    // Reuses the ball_coral model, so no second template is needed; its id is what satisfies the
    // rule that failed above.
    const auto fallback = std::make_shared<SkinInfo>("bskin_default", "ball_coral", std::nullopt, nullptr,
                                                     SkinRarity::Simple, true);
    Engine::Resources::Register("SkinInfos/001_bskin_default", [fallback] { return fallback; });
    EXPECT_EQ(ErrorOf(Content::CheckSkinContent),
              "Skin collecting config: pairs[0] names no skin of the catalogue");
}

}  // namespace
