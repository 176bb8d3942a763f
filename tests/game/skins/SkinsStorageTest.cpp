/*
 * Checks what the skin repositories read from storage at start-up and when changes are written
 * back. Tests of stored records put one in place first and start the scene after it, since the
 * record is read while the scene comes up. The saving tests start the scene, change something and
 * read the store directly, which shows that a selection waits for the next save while an unlock
 * does not.
 */
#include <gtest/gtest.h>

#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "framework/storage/RepoData.h"
#include "framework/storage/StorageCipher.h"
#include "tests/game/skins/SkinsScene.h"

using namespace Testing;
using Orvex::Architecture::Game;
using Orvex::Architecture::StorageSystem::RepoData;
using Orvex::Architecture::StorageSystem::StorageCipher;

namespace {

// Records may be stored as plain JSON: the store falls back to the text when it does not decrypt.
void Store(const std::string& id, const std::string& entityJson) {
    RepoData record;
    record.id = id;
    record.version = 1;
    // The entity's JSON is carried as a string inside the record, so the record's own
    // serialization escapes it.
    record.json = entityJson;
    Engine::KeyValueStore::SetString(id, Engine::ToJson(record));
}

std::string Stored(const std::string& id) {
    // A missing key gives an empty string, so a check on it fails as a plain mismatch instead of a
    // parse error.
    if (!Engine::KeyValueStore::HasKey(id)) return {};
    return Engine::FromJson<RepoData>(StorageCipher::Decrypt(Engine::KeyValueStore::GetString(id))).json;
}

bool ErrorLogged(const std::string& part) {
    for (const auto& line : Engine::Log::captured())
        if (line.level == Engine::Log::Level::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

// The retired skin is not in the catalogue and sits between two that are, so the test notices both
// a dropped state and a reordered one.
constexpr const char* kOldRecord =
    R"({"selectedSkinId":"bskin_mint","skinStates":[{"id":"bskin_default","isUnlocked":true},)"
    R"({"id":"bskin_retired","isUnlocked":true},{"id":"bskin_mint","isUnlocked":true}]})";

TEST(SkinsStoredRecord, GainsDefaultStatesOfNewSkinsAfterTheStoredOnesAndKeepsUnknownOnes) {
    Store("SKINS_REPOSITORY", kOldRecord);
    ASSERT_TRUE(StartMainScene());

    EXPECT_EQ(Skins().selectedSkin()->info().id(), "bskin_mint");
    EXPECT_EQ(ModelsOnBall(), std::vector<std::string>{Skins().GetSkin("bskin_mint").info().prefabName()});
    EXPECT_FALSE(Skins().GetSkin("bskin_coral").state().isUnlocked);

    const auto entity = SkinsRepo().GetRepoData().GetEntity<Gravlo::Skins::SkinsRepoEntity>();
    std::vector<std::string> ids;
    for (const auto& state : entity.skinStates) ids.push_back(state.id);
    std::vector<std::string> expected{"bskin_default", "bskin_retired", "bskin_mint"};
    // The three stored states come first, followed by the other skins in catalogue order. The
    // retired id needs no exclusion here because the catalogue does not list it.
    for (const auto* skin : Skins().GetSkinsList())
        if (skin->info().id() != "bskin_default" && skin->info().id() != "bskin_mint")
            expected.push_back(skin->info().id());
    EXPECT_EQ(ids, expected);

    // Written back only by the next save.
    EXPECT_EQ(Stored("SKINS_REPOSITORY"), kOldRecord);
    Game::SaveGame();
    EXPECT_EQ(Stored("SKINS_REPOSITORY"), entity.ToJson());
}

TEST(SkinsStoredRecord, ASelectedSkinOutsideTheCatalogueFallsBackToTheDefault) {
    Store("SKINS_REPOSITORY", R"({"selectedSkinId":"bskin_gone","skinStates":[]})");
    ASSERT_TRUE(StartMainScene());
    EXPECT_TRUE(ErrorLogged("bskin_gone"));
    EXPECT_EQ(Skins().selectedSkin()->info().id(), "bskin_default");
    EXPECT_EQ(ModelsOnBall(), std::vector<std::string>{Skins().GetSkin("bskin_default").info().prefabName()});
}

TEST(SkinsStoredRecord, ACollectingTargetOutsideTheCatalogueIsDrawnAgain) {
    // Only the target is unusable: a locked skin has to replace it while the stored half-full bar
    // is kept.
    Store("PLAYER_SKIN_COLLECT", R"({"collectingSkinId":"bskin_gone","progressNormalized":0.5})");
    ASSERT_TRUE(StartMainScene());
    EXPECT_TRUE(ErrorLogged("bskin_gone"));
    EXPECT_FALSE(Collecting().collectingSkin().state().isUnlocked);
    EXPECT_FLOAT_EQ(Collecting().progressNormalized(), 0.5f);
}

TEST(SkinsSaving, ASelectionReachesStorageOnlyWithTheNextSave) {
    ASSERT_TRUE(StartMainScene());
    // This first save puts the default selection into storage, giving the check after SelectSkin a
    // known older value to find.
    Game::SaveGame();
    Skins().SelectSkin(nullptr, Skins().GetSkin("bskin_mint"));
    EXPECT_NE(Stored("SKINS_REPOSITORY").find(R"("selectedSkinId":"bskin_default")"), std::string::npos);
    Game::SaveGame();
    EXPECT_NE(Stored("SKINS_REPOSITORY").find(R"("selectedSkinId":"bskin_mint")"), std::string::npos);
}

TEST(SkinsSaving, AnUnlockIsWrittenAtOnce) {
    ASSERT_TRUE(StartMainScene());
    Skins().UnlockSkin(Skins().GetSkin("bskin_gold"));
    // No SaveGame comes before this check, so the unlock itself must have written the record.
    EXPECT_NE(Stored("SKINS_REPOSITORY").find(R"({"id":"bskin_gold","isUnlocked":true})"), std::string::npos);
}

}  // namespace
