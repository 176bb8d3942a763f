/*
 * Checks wearing, swapping and unlocking ball skins in the running main scene. The fixture brings
 * the scene up from the shipped content, and each test then acts through the skins interactor.
 * Results are compared across the interactor's own state, its events, the repository's record in
 * memory and the models found under the ball. The last test does its own start-up, because it has
 * to replace a model template between registering the content and loading the scene.
 */
#include "game/skins/SkinsInteractor.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/skins/SkinsRepository.h"
#include "tests/game/skins/SkinsScene.h"

using namespace Testing;
using Gravlo::Skins::Skin;

namespace {

// A fatal failure in SetUp makes the test framework skip the test body, so the tests can use the
// interactors without checking for them.
class SkinsFirstStart : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartMainScene()); }
};

TEST_F(SkinsFirstStart, WearsTheDefaultSkinWithLockStatesAsAuthored) {
    EXPECT_EQ(SkinsRepo().selectedSkinId(), "bskin_default");
    ASSERT_NE(Skins().selectedSkin(), nullptr);
    EXPECT_EQ(Skins().selectedSkin()->info().id(), "bskin_default");
    for (const Skin* skin : Skins().GetSkinsList())
        EXPECT_EQ(skin->state().isUnlocked, skin->info().isUnlockedByDefault()) << skin->info().id();
    // Comparing the whole list also proves that exactly one model hangs on the ball.
    EXPECT_EQ(ModelsOnBall(), std::vector<std::string>{Skins().GetSkin("bskin_default").info().prefabName()});
}

TEST_F(SkinsFirstStart, ListsTheSkinsInCatalogueOrderEveryTime) {
    const auto infos = SkinsRepo().GetAllSkinsInfo();
    const auto skins = Skins().GetSkinsList();
    ASSERT_EQ(skins.size(), infos.size());
    for (std::size_t i = 0; i < skins.size(); ++i) EXPECT_EQ(skins[i]->info().id(), infos[i]->id());
    // The lists hold pointers, so equality means the same skin objects in the same order, not
    // merely equal ids.
    EXPECT_EQ(Skins().GetSkinsList(), skins);
}

TEST_F(SkinsFirstStart, SelectingTheWornSkinDoesNothing) {
    int raised = 0;
    // Subscribed after start-up, so the selection made while the scene came up is not counted.
    Skins().OnNewSkinSelectedEvent.Subscribe([&](Engine::Object*) { ++raised; });
    Skins().SelectSkin(nullptr, *Skins().selectedSkin());
    Engine::Runtime::Tick(1.0f / 60);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(ModelsOnBall().size(), 1u);
}

TEST_F(SkinsFirstStart, SelectingAnotherSkinSwapsTheModelAndTellsTheSender) {
    Skin& mint = Skins().GetSkin("bskin_mint");
    Engine::Node sender("sender");
    std::vector<Engine::Object*> senders;
    Skins().OnNewSkinSelectedEvent.Subscribe([&](Engine::Object* who) { senders.push_back(who); });

    Skins().SelectSkin(&sender, mint);
    // The models are looked at after a full frame, so the swap has to hold once the frame's work
    // is done.
    Engine::Runtime::Tick(1.0f / 60);

    // Compared by address: the event must hand on the very object given to SelectSkin, and do so
    // exactly once.
    EXPECT_EQ(senders, std::vector<Engine::Object*>{&sender});
    EXPECT_TRUE(Skins().IsSkinSelected(mint));
    EXPECT_EQ(ModelsOnBall(), std::vector<std::string>{mint.info().prefabName()});
    EXPECT_FALSE(Skins().GetSkin("bskin_default").isSkinObjectCreated());
    EXPECT_NE(SkinsRepo().GetRepoData().json.find("\"selectedSkinId\":\"bskin_mint\""), std::string::npos);
}

TEST_F(SkinsFirstStart, UnlockingRaisesTheEventWithoutSelecting) {
    Skin& gold = Skins().GetSkin("bskin_gold");
    std::vector<std::string> unlocked;
    Skins().OnSkinUnlockedEvent.Subscribe([&](Skin& skin) { unlocked.push_back(skin.info().id()); });
    Skins().UnlockSkin(gold);
    EXPECT_TRUE(gold.state().isUnlocked);
    EXPECT_EQ(unlocked, std::vector<std::string>{"bskin_gold"});
    EXPECT_FALSE(Skins().IsSkinSelected(gold));
    EXPECT_NE(SkinsRepo().GetRepoData().json.find("{\"id\":\"bskin_gold\",\"isUnlocked\":true}"),
              std::string::npos);
}

TEST_F(SkinsFirstStart, CountsAndLockedFlagFollowTheUnlocks) {
    const int total = Skins().GetSkinsCount();
    EXPECT_EQ(total, static_cast<int>(SkinsRepo().GetAllSkinsInfo().size()));
    EXPECT_TRUE(Skins().HasAnyLockedSkins());
    for (Skin* skin : Skins().GetSkinsList())
        if (!skin->state().isUnlocked) Skins().UnlockSkin(*skin);
    EXPECT_FALSE(Skins().HasAnyLockedSkins());
    EXPECT_EQ(Skins().GetUnlockedSkinsCount(), total);
}

TEST_F(SkinsFirstStart, AnUnknownIdIsALookupError) {
    EXPECT_THROW(Skins().GetSkin("bskin_nope"), Orvex::KeyNotFoundError);
}

TEST_F(SkinsFirstStart, CreatingASecondModelOfTheSameSkinFails) {
    // Caught by hand because the message is checked as well as the type. The worn skin got its
    // model during start-up, so this single call is already the second creation.
    try {
        Skins().selectedSkin()->CreateSkinObject(BallSkinContainer());
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Skin object already created");
    }
}

TEST(SkinsStartUp, AModelTemplateWithoutItsMarkerIsLoggedAndStartUpGoesOn) {
    ContentCopy content;
    // Order matters: the shipped templates are registered first, then one is overridden, and only
    // then is the scene loaded. StartMainScene does the first and last in one go, so it cannot be
    // used here.
    Gravlo::Content::RegisterAll(content.folder());
    // The default skin's model replaced by one that lacks its SkinObject.
    Engine::Resources::RegisterTemplate("SkinPrefabs/ball_default",
                                        [] { return std::make_unique<Engine::Node>("broken"); });
    Engine::SceneLoader::Load(Gravlo::Architecture::SceneConfigGravlo::kSceneName);
    for (int frame = 0;
         frame < 120 && Orvex::Architecture::Game::state() != Orvex::Architecture::State::Initialized;
         ++frame)
        Engine::Runtime::Tick(1.0f / 60);
    ASSERT_EQ(Orvex::Architecture::Game::state(), Orvex::Architecture::State::Initialized);
    bool named = false;
    // The error has to name the template's path, so that a broken model can be found from the log.
    for (const auto& line : Engine::Log::captured())
        named |= line.level == Engine::Log::Level::Error &&
                 line.text.find("SkinPrefabs/ball_default") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_TRUE(ModelsOnBall().empty());
    // ModelsOnBall skips nodes without a SkinObject and would miss the broken one, so the raw
    // child count shows that it was not left behind.
    EXPECT_EQ(BallSkinContainer().childCount(), 0u);
}

}  // namespace
