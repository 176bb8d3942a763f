/*
 * Drives a UIControllerBase through a small interface built in code, to pin down how it loads
 * element templates, shows screens and popups, reuses them and reports errors. A test first
 * registers templates under the controller's prefab folder, then builds the interface and runs its
 * initialisation to the end, since what gets loaded and which screen opens depend on what was
 * registered before. From then on it calls ShowElement or GetUIElement and reads the result from
 * the layer containers, the log and the shared trace. The last test puts a manager in front of the
 * controller to check its memory of the previous element.
 */
#include "framework/ui/UIControllerBase.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "framework/ui/UIManagerBase.h"
#include "support/engine/Frames.h"
#include "tests/framework/ui/UITestElements.h"

using namespace UITest;
using Orvex::UI::Layer;
using Orvex::UI::UIControllerBase;
using Orvex::UI::UILayer;

namespace {

using Testing::Frame;

// Registers "UIElements/<name>": a root carrying T on `layer`, stored active when pre-cached.
template <class T>
void RegisterElement(const std::string& name, Layer layer, bool preCached = false) {
    // Captures by value because the factory runs later, when the controller loads the template,
    // and by then the arguments of this call are gone.
    Engine::Resources::RegisterTemplate(std::string(UIControllerBase::PREFABS_FOLDER) + "/" + name, [=] {
        // The "Root" suffix sets the node's own name apart from the template's. A test that
        // expects a child called "PopupCachedA" therefore also checks that the instance is named
        // after its template, not after this node.
        auto root = std::make_unique<Engine::Node>(name + "Root");
        root->SetActive(preCached);
        T& element = root->AddComponent<T>();
        element.SetLayer(layer);
        // Screens have no `preCached` member, so the assignment has to be compiled out for them; a
        // plain `if` would not build.
        if constexpr (std::is_base_of_v<Orvex::UI::IUIPopup, T>) element.preCached = preCached;
        element.tag = name;
        return root;
    });
}

class TestManager final : public Orvex::UI::UIManagerBase {
public:
    // Must be set before the first call on the manager, because uiController() dereferences it
    // without a check.
    UIControllerBase* controller = nullptr;

protected:
    UIControllerBase& uiController() const override { return *controller; }
};

class UIController : public ::testing::Test {
protected:
    // The trace is one global shared by the tests in the program, so entries left by an earlier
    // test would otherwise be counted here.
    void SetUp() override { trace.clear(); }

    // The interface: a controller on the root, a screen and a popup layer below it.
    UIControllerBase& MakeInterface() {
        auto root = std::make_unique<Engine::Node>("[INTERFACE]");
        UIControllerBase& controller = root->AddComponent<UIControllerBase>();
        for (const Layer layer : {Layer::Screen, Layer::Popup}) {
            Engine::Node& node = root->AddChild(layer == Layer::Screen ? "Screens" : "Popups");
            node.AddComponent<Engine::UI::Canvas>();
            // The controller is handed its layers by hand, in the order Screen, Popup. The layer
            // nodes are children of the interface root, so these raw pointers last as long as the
            // root does.
            controller.m_layers.push_back(&node.AddComponent<UILayer>(layer));
        }
        // Initialisation ends by showing this type, so each test registers a TestScreen template
        // before it calls Initialize.
        controller.m_startScreen = typeid(TestScreen);
        // Moving the pointer hands over ownership without moving the node itself, so the
        // `controller` reference returned below stays valid.
        Engine::Scene::Active().AddRoot(std::move(root));
        return controller;
    }
    Engine::Node& LayerNode(const UIControllerBase& controller, Layer layer) {
        for (UILayer* uiLayer : controller.layers())
            if (uiLayer->layer() == layer) return uiLayer->container();
        throw std::logic_error("no layer");
    }
    // Runs the initialisation to its end; returns the frames it took.
    int Initialize(UIControllerBase& controller) {
        // The routine advances with the frames run below. A result of 0 would mean it finished
        // inside the call, and 100 that it was cut off by the limit, which keeps a stuck routine
        // from hanging the test.
        const Engine::RoutineHandle handle = controller.InitializeAsync();
        int frames = 0;
        while (!handle.done() && frames < 100) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(UIController, PreCachesPopupsOneTemplatePerFrameThenShowsTheStartScreenAndLogsTheCounts) {
    RegisterElement<TestScreen>("Screen", Layer::Screen);
    RegisterElement<TestPopup>("PopupCachedA", Layer::Popup, true);
    RegisterElement<TestPopup>("PopupCachedB", Layer::Popup, true);
    RegisterElement<OtherPopup>("PopupOnDemand", Layer::Popup);
    // A template whose root carries no UI element has to be passed over: it adds no node to a
    // layer and is left out of the total in the log.
    Engine::Resources::RegisterTemplate("UIElements/NotAnElement",
                                        [] { return std::make_unique<Engine::Node>("x"); });
    UIControllerBase& controller = MakeInterface();

    EXPECT_EQ(Initialize(controller), 4);

    Engine::Node& popups = LayerNode(controller, Layer::Popup);
    ASSERT_EQ(popups.childCount(), 2u);
    EXPECT_EQ(popups.child(0).name(), "PopupCachedA");
    EXPECT_EQ(popups.child(1).name(), "PopupCachedB");
    // Pre-cached templates are stored active, so finding the instances inactive shows that
    // initialisation put them away without leaving them on display.
    EXPECT_FALSE(popups.child(0).activeSelf());
    EXPECT_FALSE(popups.child(1).activeSelf());
    Engine::Node& screens = LayerNode(controller, Layer::Screen);
    ASSERT_EQ(screens.childCount(), 1u);
    EXPECT_EQ(screens.child(0).name(), "Screen");
    EXPECT_TRUE(screens.child(0).GetComponent<TestScreen>()->isActive());
    // The counts go by element type, not by template: TestScreen, TestPopup and OtherPopup make 3.
    // Both cached popups are TestPopup, so pre-cached is 1 although two instances sit on the
    // layer.
    EXPECT_TRUE(Engine::Log::Contains(Engine::Log::Level::Info,
                                      "UI is initialized. Total elements count = 3, pre-cached = 1"));
}

TEST_F(UIController, LaterTemplateOfATypeOwnsItAndReplacesTheEarlierCachedInstance) {
    RegisterElement<TestScreen>("Screen", Layer::Screen);
    RegisterElement<TestPopup>("PopupCachedA", Layer::Popup, true);
    RegisterElement<TestPopup>("PopupCachedB", Layer::Popup, true);
    RegisterElement<OtherPopup>("OnDemandA", Layer::Popup);
    RegisterElement<OtherPopup>("OnDemandB", Layer::Popup);
    UIControllerBase& controller = MakeInterface();
    Initialize(controller);

    TestPopup* cached = controller.ShowElement<TestPopup>();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->node().name(), "PopupCachedB");
    // Child 0 is the instance of PopupCachedA. It stays on the layer after losing its type to
    // PopupCachedB, but must not be what the show turned on.
    EXPECT_FALSE(LayerNode(controller, Layer::Popup).child(0).activeSelf());

    OtherPopup* made = controller.ShowElement<OtherPopup>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->node().name(), "OnDemandB");
}

TEST_F(UIController, PreCachedPopupIsReusedAndShownOnceWhileOthersAreMadeAnew) {
    RegisterElement<TestScreen>("Screen", Layer::Screen);
    RegisterElement<TestPopup>("Cached", Layer::Popup, true);
    RegisterElement<OtherPopup>("OnDemand", Layer::Popup);
    UIControllerBase& controller = MakeInterface();
    Initialize(controller);
    // Drops what initialisation recorded, so that the count below covers the two shows alone.
    trace.clear();

    TestPopup* first = controller.ShowElement<TestPopup>();
    TestPopup* second = controller.ShowElement<TestPopup>();
    EXPECT_EQ(first, second);
    // The second show finds the popup already up: it returns the same instance and runs no second
    // OnShow.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Cached.OnShow"), 1);
    EXPECT_TRUE(first->IsFocused());

    OtherPopup* a = controller.ShowElement<OtherPopup>();
    OtherPopup* b = controller.ShowElement<OtherPopup>();
    EXPECT_NE(a, b);
    EXPECT_TRUE(b->IsFocused());
    EXPECT_EQ(trace.back(), "OnDemand.OnShow");

    // A cached popup shown again comes back above the ones made since.
    first->HideInstantly();
    controller.ShowElement<TestPopup>();
    EXPECT_TRUE(first->IsFocused());

    // Closing one made on demand destroys it at the end of the frame.
    const Engine::Ref<OtherPopup> closed(a);
    a->HideInstantly();
    Frame();
    EXPECT_FALSE(closed);
}

TEST_F(UIController, RequestsWithoutATemplateFailWithTheirMessages) {
    RegisterElement<TestScreen>("Screen", Layer::Screen);
    RegisterElement<TestPopup>("Cached", Layer::Popup, true);
    UIControllerBase& controller = MakeInterface();
    Initialize(controller);

    EXPECT_THROW(
        {
            try {
                controller.ShowElement<OtherPopup>();
            } catch (const std::exception& error) {
                EXPECT_EQ(std::string(error.what()), "UI Element not found! (no template for " +
                                                         Engine::TypeName<OtherPopup>() + " in UIElements)");
                // Thrown again so that EXPECT_THROW sees it. The inner catch checks the text, and
                // the outer macro fails the test if nothing was thrown at all.
                throw;
            }
        },
        std::exception);
    // The one child is the cached TestPopup, so the failed request left nothing behind on the
    // layer.
    EXPECT_EQ(LayerNode(controller, Layer::Popup).childCount(), 1u);
}

TEST_F(UIController, GetUIElementFindsElementsDirectlyOnALayerOnly) {
    RegisterElement<TestScreen>("Screen", Layer::Screen);
    RegisterElement<TestPopup>("Cached", Layer::Popup, true);
    UIControllerBase& controller = MakeInterface();
    Initialize(controller);
    TestPopup& cached = *LayerNode(controller, Layer::Popup).child(0).GetComponent<TestPopup>();
    // The widget hangs below the popup's node, one level deeper than the layer's own children,
    // which is where the search stops.
    AddElement<TestWidget>(cached.node(), "NestedWidget");

    EXPECT_EQ(controller.GetUIElement<TestPopup>(), &cached);
    try {
        controller.GetUIElement<TestWidget>();
        ADD_FAILURE() << "a nested widget was found";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "There is no elements of Type TestWidget on all layers of UI");
    }
}

TEST_F(UIController, TemplateOnALayerTheInterfaceLacksIsAnErrorNamingIt) {
    RegisterElement<TestScreen>("Screen", Layer::Screen);
    // MakeInterface builds Screen and Popup layers and no FX one. The popup is not pre-cached, so
    // the missing layer first matters when the element is asked for.
    RegisterElement<TestPopup>("Effects", Layer::FX);
    UIControllerBase& controller = MakeInterface();
    Initialize(controller);
    try {
        controller.ShowElement<TestPopup>();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("UIElements/Effects"), std::string::npos) << error.what();
    }
}

TEST_F(UIController, ManagerRemembersThePreviousElementAndShowsItAgain) {
    RegisterElement<TestScreen>("Screen", Layer::Screen);
    RegisterElement<TestPopup>("Cached", Layer::Popup, true);
    RegisterElement<OtherPopup>("OnDemand", Layer::Popup);
    UIControllerBase& controller = MakeInterface();
    Initialize(controller);
    TestManager& manager = Engine::Scene::Active().CreateRoot("Manager").AddComponent<TestManager>();
    manager.controller = &controller;

    EXPECT_FALSE(manager.HasPreviousElement());
    try {
        // Before any show there is nothing to return to, and the call has to throw instead of
        // quietly doing nothing.
        manager.ShowPreviousElement();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Previous element is absent!");
    }

    TestPopup* cached = manager.ShowElement<TestPopup>();
    // This second show makes TestPopup the previous element and OtherPopup the current one.
    manager.ShowElement<OtherPopup>();
    EXPECT_TRUE(manager.HasPreviousElement());
    // Hidden first, so that the final check can pass only if ShowPreviousElement brought it back.
    cached->HideInstantly();
    manager.ShowPreviousElement();
    EXPECT_TRUE(cached->IsActive());
}

}  // namespace
