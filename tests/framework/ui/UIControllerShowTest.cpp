// Asking the controller for an element it cannot show, or for a second copy of one that is shown,
// fails at the call with an error naming the type, and nothing is added to the layers.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"
#include "framework/ui/UIControllerBase.h"
#include "framework/ui/UIManagerBase.h"
#include "support/engine/Frames.h"
#include "tests/framework/ui/UITestElements.h"

namespace {

using Orvex::UI::Layer;
using Orvex::UI::UIControllerBase;

// Registers a template that is stored inactive and never pre-cached, so popups made from it are
// created when they are asked for. The arguments are copied into the factory, which runs after
// this call has returned.
template <class T>
void RegisterShowTemplate(const std::string& name, Layer layer) {
    Engine::Resources::RegisterTemplate(std::string(UIControllerBase::PREFABS_FOLDER) + "/" + name, [=] {
        auto root = std::make_unique<Engine::Node>(name);
        root->SetActive(false);
        T& element = root->AddComponent<T>();
        element.SetLayer(layer);
        element.tag = name;
        return root;
    });
}

class ShowTestManager final : public Orvex::UI::UIManagerBase {
public:
    // Has to be set before the manager is used; uiController() dereferences it as it is.
    UIControllerBase* controller = nullptr;

protected:
    UIControllerBase& uiController() const override { return *controller; }
};

// Turns the outcome of a show into a string, so one comparison covers both the throw and its text.
// A call that returns normally gives "no error", which no expected message equals. Exceptions not
// derived from std::exception pass through.
std::string ShowErrorOf(const std::function<void()>& show) {
    try {
        show();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

// Builds the interface in SetUp but leaves loading to each test, so a test can also ask for
// elements before the templates are loaded.
class UIControllerShows : public ::testing::Test {
protected:
    void SetUp() override {
        UITest::trace.clear();
        RegisterShowTemplate<UITest::TestScreen>("Screen", Layer::Screen);
        RegisterShowTemplate<UITest::OtherPopup>("OnDemand", Layer::Popup);
        auto root = std::make_unique<Engine::Node>("[INTERFACE]");
        controller = &root->AddComponent<UIControllerBase>();
        for (const Layer layer : {Layer::Screen, Layer::Popup}) {
            Engine::Node& node = root->AddChild(layer == Layer::Screen ? "Screens" : "Popups");
            node.AddComponent<Engine::UI::Canvas>();
            // The order matters here: index 0 is the screen layer and index 1 the popup layer, and
            // the tests read `layers()` by those positions.
            controller->m_layers.push_back(&node.AddComponent<Orvex::UI::UILayer>(layer));
        }
        controller->m_startScreen = typeid(UITest::TestScreen);
        Engine::Scene::Active().AddRoot(std::move(root));
    }
    // Runs initialisation for at most 20 frames. The handle is checked for failure as well as for
    // completion, since a routine that ended with an error has also stopped. The ASSERT macros
    // return from this function alone, so the calling test carries on after a failure here.
    void Load() {
        const Engine::RoutineHandle handle = controller->InitializeAsync();
        for (int frame = 0; frame < 20 && !handle.done(); ++frame) Testing::Frame();
        ASSERT_TRUE(handle.done()) << "the controller did not load its elements in 20 frames";
        ASSERT_FALSE(handle.failed());
    }
    std::size_t Screens() const { return controller->layers()[0]->container().childCount(); }

    UIControllerBase* controller = nullptr;
};

TEST_F(UIControllerShows, AShownScreenAskedForAgainIsAnErrorNamingItAndNoSecondCopy) {
    Load();
    // Nothing has been shown by hand yet: this is the start screen, which loading put up.
    auto* screen = controller->GetUIElement<UITest::TestScreen>();
    ASSERT_TRUE(screen->isActive());

    EXPECT_EQ(ShowErrorOf([&] { controller->ShowElement<UITest::TestScreen>(); }),
              "UIControllerBase.ShowElement<" + Engine::TypeName<UITest::TestScreen>() +
                  ">: " + Engine::TypeName<UITest::TestScreen>() +
                  " is already shown; an element that is not a popup is made once, and shown again only "
                  "after it hides");
    // The count is taken after the throw, to show that no second screen was created before the
    // error was raised.
    EXPECT_EQ(Screens(), 1u);

    // Once hidden, the same instance is shown again.
    screen->HideInstantly();
    // Comparing pointers proves reuse: a freshly made screen would be a different object and would
    // raise the count to 2.
    EXPECT_EQ(controller->ShowElement<UITest::TestScreen>(), screen);
    EXPECT_TRUE(screen->isActive());
    EXPECT_EQ(Screens(), 1u);
}

TEST_F(UIControllerShows, AnElementWithoutATemplateIsNotFoundNamingTheTypeAndWhetherTheyAreLoaded) {
    const std::string type = Engine::TypeName<UITest::TestPopup>();
    // OtherPopup does have a registered template, but the controller has not loaded it yet, so the
    // message says "yet" and explains when loading happens. After Load the missing TestPopup gets
    // the shorter text, because waiting would not help.
    EXPECT_EQ(ShowErrorOf([&] { controller->ShowElement<UITest::OtherPopup>(); }),
              "UI Element not found! (no template for " + Engine::TypeName<UITest::OtherPopup>() +
                  " in UIElements yet: the UI controller loads them while the scene initialises)");
    Load();
    EXPECT_EQ(ShowErrorOf([&] { controller->ShowElement<UITest::TestPopup>(); }),
              "UI Element not found! (no template for " + type + " in UIElements)");
    // Covers both failed requests, the one before loading and the one after it.
    EXPECT_EQ(controller->layers()[1]->container().childCount(), 0u);
}

TEST_F(UIControllerShows, AShowThatFailsLeavesTheManagersCurrentAndPreviousElements) {
    Load();
    ShowTestManager& manager = Engine::Scene::Active().CreateRoot("Manager").AddComponent<ShowTestManager>();
    manager.controller = controller;
    auto* popup = manager.ShowElement<UITest::OtherPopup>();

    // TestPopup has no template in this fixture, so this show fails after one that succeeded.
    EXPECT_NE(ShowErrorOf([&] { manager.ShowElement<UITest::TestPopup>(); }), "no error");
    // After a single successful show there is a current element but no previous one. Had the
    // failed call been recorded, the popup would have moved to previous.
    EXPECT_FALSE(manager.HasPreviousElement()) << "the failed show recorded the popup as previous";

    // A second successful show does move the first popup to previous, which proves that the
    // manager still held it as current after the failure.
    manager.ShowElement<UITest::OtherPopup>();
    EXPECT_TRUE(manager.HasPreviousElement());
    EXPECT_NE(popup, nullptr);
}

}  // namespace
