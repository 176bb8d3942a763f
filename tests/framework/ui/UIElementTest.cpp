/*
 * Checks which hooks and events an element runs when it is shown, hidden, activated, deactivated
 * or destroyed, and what its two state flags say afterwards. Each table row brings a new element
 * into a starting state, clears the trace, performs one action and compares what was recorded.
 * Whether a frame has passed since the first show matters throughout, because OnStart runs in that
 * frame and the appeared and disappeared events come only after it. The separate tests cover
 * deferred destruction, elements stored active, focus and the layer value.
 */
#include "framework/ui/UIElement.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/Runtime.h"
#include "framework/ui/ComponentExtensions.h"
#include "support/engine/Frames.h"
#include "tests/framework/ui/UITestElements.h"

using namespace UITest;
using Orvex::UI::ComponentExtensions;
using Orvex::UI::Layer;

namespace {

using Testing::Frame;

// Fresh is added inactive and never shown. ShownNew has been shown but has not had a frame, so
// OnStart is still to come. ShownLived has had one frame, and HiddenLived was hidden after that
// frame.
enum class From { Fresh, ShownNew, ShownLived, HiddenLived };

struct LifecycleRow {
    const char* name;
    From from;
    std::function<void(TestScreen&)> act;
    Trace expected;
    bool isActive;
    bool isInitialized;
};

class UIElementLifecycle : public ::testing::TestWithParam<LifecycleRow> {};

TEST_P(UIElementLifecycle, RunsTheHooksAndEventsOfItsTransition) {
    const LifecycleRow& row = GetParam();
    Orvex::UI::UILayer& layer = MakeLayer(Layer::Screen);
    TestScreen& element = AddElement<TestScreen>(layer.container(), "Element");
    if (row.from != From::Fresh) element.Show();
    if (row.from == From::ShownLived || row.from == From::HiddenLived) Frame();
    if (row.from == From::HiddenLived) element.HideInstantly();
    // Drops the hooks of the preparation, so that the expected list holds only what the action
    // itself causes.
    trace.clear();

    row.act(element);

    EXPECT_EQ(trace, row.expected);
    EXPECT_EQ(element.isActive(), row.isActive);
    EXPECT_EQ(element.isInitialized(), row.isInitialized);
}

const auto show = [](TestScreen& e) { e.Show(); };
const auto hide = [](TestScreen& e) { e.Hide(); };
const auto hideInstantly = [](TestScreen& e) { e.HideInstantly(); };
// Activate and deactivate switch the element without going through its own Show and Hide, so the
// rows using them expect no OnPreShow, OnShow or OnHide.
const auto activate = [](TestScreen& e) { ComponentExtensions::Activate(e); };
const auto deactivate = [](TestScreen& e) { ComponentExtensions::Deactivate(e); };

// Hiding before the first frame gives OnDisabled and OnHide; after it, Disappeared comes between
// them. Deactivation from outside shows the same split in the flag: before the first frame
// isActive stays true although OnDisabled ran, and after it the flag turns false. Rows with an
// empty list are requests for the state the element is already in, which must run nothing.
INSTANTIATE_TEST_SUITE_P(
    Transitions, UIElementLifecycle,
    ::testing::Values(
        LifecycleRow{"FirstShow", From::Fresh, show, {"OnPreShow", "OnEnabled", "OnShow"}, true, false},
        LifecycleRow{"FirstActivationByOtherMeans", From::Fresh, activate, {"OnEnabled"}, true, false},
        LifecycleRow{"FirstFrame", From::ShownNew, [](TestScreen&) { Frame(); }, {"OnStart"}, true, true},
        LifecycleRow{
            "HideBeforeFirstFrame", From::ShownNew, hideInstantly, {"OnDisabled", "OnHide"}, false, false},
        LifecycleRow{"DeactivatedBeforeFirstFrame", From::ShownNew, deactivate, {"OnDisabled"}, true, false},
        LifecycleRow{"HideAfterFirstFrame",
                     From::ShownLived,
                     hide,
                     {"OnDisabled", "Disappeared", "OnHide"},
                     false,
                     true},
        LifecycleRow{"DeactivatedAfterFirstFrame",
                     From::ShownLived,
                     deactivate,
                     {"OnDisabled", "Disappeared"},
                     false,
                     true},
        LifecycleRow{"ShowAgain",
                     From::HiddenLived,
                     show,
                     {"OnPreShow", "OnEnabled", "Appeared", "OnShow"},
                     true,
                     true},
        LifecycleRow{"ActivatedAgain", From::HiddenLived, activate, {"OnEnabled", "Appeared"}, true, true},
        LifecycleRow{"ShowWhileShown", From::ShownLived, show, {}, true, true},
        LifecycleRow{"HideWhileHidden", From::HiddenLived, hide, {}, false, true},
        LifecycleRow{"HideInstantlyWhileHidden", From::Fresh, hideInstantly, {}, false, false}),
    [](const ::testing::TestParamInfo<LifecycleRow>& info) { return std::string(info.param.name); });

TEST(UIElement, DestroyedWhileShownRaisesTheDisappearedEventAtTheEndOfTheFrame) {
    Orvex::UI::UILayer& layer = MakeLayer(Layer::Screen);
    TestScreen& element = AddElement<TestScreen>(layer.container(), "Element");
    element.Show();
    Frame();
    trace.clear();

    ComponentExtensions::DestroyGO(element);
    // Destruction is deferred: nothing is recorded until the frame ends, and the element can still
    // be used up to then.
    EXPECT_TRUE(trace.empty());
    Frame();
    EXPECT_EQ(trace, (Trace{"OnDisabled", "Disappeared"}));
}

TEST(UIElement, ElementStoredActiveCountsAsShownAndIgnoresShowUntilHiddenOnce) {
    Orvex::UI::UILayer& layer = MakeLayer(Layer::Screen);
    trace.clear();
    TestScreen& element = AddElement<TestScreen>(layer.container(), "Element", true);
    EXPECT_EQ(trace, (Trace{"OnEnabled"}));
    EXPECT_TRUE(element.isActive());

    // The element already counts as shown, so this call adds nothing. Only after the hide below
    // does Show run its full sequence.
    element.Show();
    EXPECT_EQ(trace, (Trace{"OnEnabled"}));
    element.HideInstantly();
    element.Show();
    EXPECT_EQ(trace, (Trace{"OnEnabled", "OnDisabled", "OnHide", "OnPreShow", "OnEnabled", "OnShow"}));
}

TEST(UIElement, IsFocusedOnlyAsTheLastChildOfItsLayer) {
    Orvex::UI::UILayer& layer = MakeLayer(Layer::Popup);
    TestScreen& first = AddElement<TestScreen>(layer.container(), "First");
    TestScreen& last = AddElement<TestScreen>(layer.container(), "Last");
    EXPECT_FALSE(first.IsFocused());
    EXPECT_TRUE(last.IsFocused());

    // Focus follows the order of the children at the time of the call, so moving the first element
    // to the end takes focus from the other.
    first.node().SetAsLastSibling();
    EXPECT_TRUE(first.IsFocused());
    EXPECT_FALSE(last.IsFocused());
}

TEST(UIElement, KeepsItsAuthoredLayer) {
    Orvex::UI::UILayer& layer = MakeLayer(Layer::FX);
    TestScreen& element = AddElement<TestScreen>(layer.container(), "Element");
    // The element sits on an FX layer yet reports Screen: its layer value is its own and is not
    // taken from the parent.
    EXPECT_EQ(element.layer(), Layer::Screen);
    element.SetLayer(Layer::FX);
    EXPECT_EQ(element.layer(), Layer::FX);
}

}  // namespace
