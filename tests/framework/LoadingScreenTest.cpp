/*
 * Checks showing and hiding the loading screen through its static functions. SetUp registers a
 * template that builds the default visual, counts how often it is built and records the three
 * events in order. The tests compare that count and the events with the visual found in the active
 * scene.
 */
#include "framework/LoadingScreen.h"

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "framework/LoadingScreenVisualDefault.h"

using namespace Orvex::Core::Loadging;

namespace {

class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::RegisterTemplate(LoadingScreen::kTemplatePath, [] {
            ++built;
            auto root = std::make_unique<Engine::Node>("[LOADING_SCREEN]");
            root->AddComponent<LoadingScreenVisualDefault>();
            return root;
        });
        built = 0;
        LoadingScreen::OnLoadingScreenShownEvent.Subscribe([this] { events.push_back("shown"); });
        LoadingScreen::OnLoadingScreenHideStartEvent.Subscribe([this] { events.push_back("hide start"); });
        LoadingScreen::OnLoadingScreenHiddenCompletelyEvent.Subscribe([this] { events.push_back("hidden"); });
    }
    static LoadingScreenVisualDefault* visual() {
        return Engine::Scene::Active().FindFirst<LoadingScreenVisualDefault>();
    }

    // Static, so the template function can count without capturing the fixture.
    static inline int built = 0;
    std::vector<std::string> events;
};

// With no visual to hide, the call throws before raising any event.
TEST_F(LoadingScreenTest, HideBeforeAnyShowFails) {
    try {
        LoadingScreen::Hide();
        FAIL() << "hide should fail";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "You cant hide loading screen before creating");
    }
    EXPECT_TRUE(events.empty());
}

// The second call reuses the visual but raises the shown event again.
TEST_F(LoadingScreenTest, ShowTwiceMakesOneVisual) {
    LoadingScreen::Show();
    LoadingScreen::Show();
    EXPECT_EQ(built, 1);
    ASSERT_NE(visual(), nullptr);
    EXPECT_TRUE(visual()->isActive());
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "shown"}));
}

TEST_F(LoadingScreenTest, HidingTheDefaultVisualRaisesBothHideEventsInOneCall) {
    LoadingScreen::Show();
    // Fetched before hiding, so the checks below look at the same object: it is deactivated, not
    // destroyed.
    LoadingScreenVisualDefault* shown = visual();
    events.clear();
    LoadingScreen::Hide();
    EXPECT_EQ(events, (std::vector<std::string>{"hide start", "hidden"}));
    EXPECT_FALSE(shown->isActive());
    EXPECT_FALSE(shown->node().activeSelf());
}

// The visual belongs to the scene and goes with it. Hide then throws as if nothing had been shown,
// and the next Show builds a second visual.
TEST_F(LoadingScreenTest, SceneChangeDestroysTheVisualAndTheNextShowMakesANewOne) {
    Engine::SceneLoader::Register("Other", [](Engine::Scene&) {});
    LoadingScreen::Show();
    Engine::SceneLoader::Load("Other");
    EXPECT_THROW(LoadingScreen::Hide(), std::logic_error);
    LoadingScreen::Show();
    EXPECT_EQ(built, 2);
    EXPECT_NE(visual(), nullptr);
}

}  // namespace
