/*
 * Checks popups on a layer: those kept for reuse, those destroyed on closing, and those that play
 * a hide animation first. The fixtures build a popup detached, set its fields, and then let it
 * join the layer, so its set-up sees the final values. A pre-cached popup has its own canvas and
 * survives hiding, while one made on demand has none and is gone after the frame in which it
 * closes. With an animator, Hide only sets a trigger, and the end of the animation does the actual
 * hiding. The last group covers the layer's own queries and switching.
 */
#include "framework/ui/UIPopup.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/PopupAnimation.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/ui/UIPopupAnim.h"
#include "support/engine/Frames.h"
#include "tests/framework/ui/UITestElements.h"

using namespace UITest;
using Orvex::UI::Layer;
using Orvex::UI::UILayer;

namespace {

using Testing::Frame;

Engine::UI::Button& AddButton(Engine::Node& parent, const std::string& name) {
    return parent.AddChild(name).AddComponent<Engine::UI::Button>();
}

class Popups : public ::testing::Test {
protected:
    void SetUp() override { trace.clear(); }

    // A pre-cached popup as the controller leaves it: created active, then hidden at once.
    template <class T>
    T& AddPreCached(const std::string& name) {
        Built<T> built = Build<T>(name, true);
        built.element.preCached = true;
        // Ownership of the node passes to the layer. The node itself does not move in memory, so
        // the element reference stays valid.
        layer.container().AddChild(std::move(built.node));
        built.element.HideInstantly();
        return built.element;
    }

    // Initialized when the fixture is constructed, before SetUp runs, so each test works on a new
    // layer.
    UILayer& layer = MakeLayer(Layer::Popup);
};

TEST_F(Popups, PreCachedPopupGetsItsOwnCanvasAndRaycasterAndStartsHidden) {
    TestPopup& popup = AddPreCached<TestPopup>("Popup");
    ASSERT_NE(popup.canvas(), nullptr);
    EXPECT_EQ(popup.canvas(), popup.GetComponent<Engine::UI::Canvas>());
    EXPECT_NE(popup.GetComponent<Engine::UI::GraphicRaycaster>(), nullptr);
    EXPECT_FALSE(popup.canvas()->enabled());
    EXPECT_FALSE(popup.node().activeSelf());
    EXPECT_FALSE(popup.IsActive());
    EXPECT_TRUE(popup.IsPreCached());
}

TEST_F(Popups, PopupCreatedOnDemandHasNoCanvasOfItsOwn) {
    TestPopup& popup = AddElement<TestPopup>(layer.container(), "Popup");
    popup.Show();
    EXPECT_EQ(popup.canvas(), nullptr);
    EXPECT_EQ(popup.GetComponent<Engine::UI::Canvas>(), nullptr);
}

TEST_F(Popups, ShowingAPreCachedPopupMovesItAboveItsSiblingsAndEnablesItsCanvas) {
    TestPopup& popup = AddPreCached<TestPopup>("Cached");
    TestPopup& other = AddElement<TestPopup>(layer.container(), "Other");
    other.Show();
    // The cached popup was added first, so it is not the last child until Show moves it behind the
    // other.
    EXPECT_FALSE(popup.IsFocused());

    popup.Show();
    EXPECT_TRUE(popup.IsFocused());
    EXPECT_FALSE(other.IsFocused());
    EXPECT_TRUE(popup.canvas()->enabled());
    EXPECT_TRUE(popup.IsActive());

    Frame();
    popup.HideInstantly();
    EXPECT_FALSE(popup.canvas()->enabled());
    Frame();
    // A frame has passed since the hide, long enough for a deferred destruction to happen, so a
    // live Ref proves the popup was kept.
    Engine::Ref<TestPopup> kept(&popup);
    EXPECT_TRUE(kept);
}

TEST_F(Popups, ClosingAPopupThatIsNotPreCachedDestroysItWithTheEventAfterOnHide) {
    TestPopup& popup = AddElement<TestPopup>(layer.container(), "Popup");
    Engine::Ref<TestPopup> ref(&popup);
    popup.Show();
    Frame();
    trace.clear();

    popup.HideInstantly();
    // Only OnHide is recorded, because this popup is closed by destruction and not by
    // deactivation. OnDisabled and Disappeared follow when the node is destroyed at the end of the
    // frame, the reverse of the order for a pre-cached popup.
    EXPECT_EQ(trace, (Trace{"OnHide"}));
    EXPECT_TRUE(ref);
    Frame();
    EXPECT_EQ(trace, (Trace{"OnHide", "OnDisabled", "Disappeared"}));
    EXPECT_FALSE(ref);
}

TEST_F(Popups, EitherCloseButtonClosesAndHandlersNeverStack) {
    TestPopup& popup = AddPreCached<TestPopup>("Popup");
    Engine::UI::Button& close = AddButton(popup.node(), "ButtonClose");
    Engine::UI::Button& closeAlt = AddButton(popup.node(), "ButtonCloseAlt");
    popup.buttonClose = &close;
    popup.buttonCloseAlt = &closeAlt;

    // Show is called twice per round and the popup hidden once. If each call subscribed anew, a
    // handler would be left over after the hide and the checks below would find it.
    for (int round = 0; round < 3; ++round) {
        popup.Show();
        popup.Show();
        popup.HideInstantly();
    }
    EXPECT_FALSE(close.onClick.HasSubscribers());
    EXPECT_FALSE(closeAlt.onClick.HasSubscribers());

    popup.Show();
    trace.clear();
    close.onClick.Raise();
    EXPECT_FALSE(popup.IsActive());
    // Disappeared is missing because no frame has passed since the popup was first shown.
    EXPECT_EQ(trace, (Trace{"OnDisabled", "OnHide"}));

    popup.Show();
    closeAlt.onClick.Raise();
    EXPECT_FALSE(popup.IsActive());
}

// The buttonClose field stays null here, so showing and closing must pass over it while the other
// button still works.
TEST_F(Popups, UnassignedCloseButtonIsSkipped) {
    TestPopup& popup = AddPreCached<TestPopup>("Popup");
    Engine::UI::Button& closeAlt = AddButton(popup.node(), "ButtonCloseAlt");
    popup.buttonCloseAlt = &closeAlt;
    popup.Show();
    closeAlt.onClick.Raise();
    EXPECT_FALSE(popup.IsActive());
}

class AnimatedPopups : public Popups {
protected:
    // An animated pre-cached popup with the standard show and hide clips.
    TestPopupAnim& AddAnimated() {
        // The animator and its clips are in place before the popup joins the layer. HideInstantly
        // then hides it without playing the animation.
        Built<TestPopupAnim> built = Build<TestPopupAnim>("Animated", true);
        auto& animator = built.node->AddComponent<Engine::Animator>();
        Engine::PopupAnimation::Install(animator);
        built.element.animator = &animator;
        built.element.preCached = true;
        layer.container().AddChild(std::move(built.node));
        built.element.HideInstantly();
        return built.element;
    }
    static bool HideTriggerSet(const TestPopupAnim& popup) {
        return popup.animator->IsTriggerSet(Orvex::UI::UIElementAnim::triggerHide);
    }
};

TEST_F(AnimatedPopups, HideKeepsThePopupShownUntilTheAnimationEnds) {
    TestPopupAnim& popup = AddAnimated();
    popup.Show();
    Frame();

    popup.Hide();
    // Hide has only set the trigger so far. The popup counts as active until the animation is
    // over.
    EXPECT_TRUE(popup.IsActive());
    EXPECT_TRUE(HideTriggerSet(popup));
    Frame();  // the trigger moves the animator to its hide state
    EXPECT_FALSE(HideTriggerSet(popup));
    EXPECT_TRUE(popup.IsActive());

    // A second Hide during the animation is not ignored: the popup is still active, so the trigger
    // is set again.
    popup.Hide();
    EXPECT_TRUE(HideTriggerSet(popup));

    // The limit of 30 frames turns an animation that never ends into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 30 && popup.IsActive(); ++frame) Frame();
    EXPECT_FALSE(popup.IsActive());
    EXPECT_FALSE(popup.node().activeSelf());
}

TEST_F(AnimatedPopups, AnimationEndHidesThePopupInstantly) {
    TestPopupAnim& popup = AddAnimated();
    popup.Show();
    trace.clear();
    // Called directly in place of the animation's end, so the popup hides at once without any
    // frame passing.
    popup.Handle_AnimationOutOver();
    EXPECT_FALSE(popup.IsActive());
    EXPECT_EQ(trace, (Trace{"OnDisabled", "OnHide"}));
}

TEST_F(AnimatedPopups, CloseButtonReachesTheSubclassAndStartsTheHideAnimation) {
    TestPopupAnim& popup = AddAnimated();
    Engine::UI::Button& close = AddButton(popup.node(), "ButtonClose");
    popup.buttonClose = &close;
    popup.Show();
    Frame();

    close.onClick.Raise();
    // The counter is raised in the subclass override, which then forwards to the base. A count of
    // 1 shows that the click went through the virtual call, and the trigger shows that the base
    // ran too.
    EXPECT_EQ(popup.closeClicks, 1);
    EXPECT_TRUE(popup.IsActive());
    EXPECT_TRUE(HideTriggerSet(popup));
}

TEST_F(AnimatedPopups, WithoutAnAnimatorHideIsInstant) {
    // No animator is assigned here, so Hide has nothing to wait for and must hide the popup at
    // once.
    TestPopupAnim& popup = AddPreCached<TestPopupAnim>("Bare");
    popup.Show();
    popup.Hide();
    EXPECT_FALSE(popup.IsActive());
}

class Layers : public Popups {};

TEST_F(Layers, HasAnyActivePopupsOnlyWhileAShownPopupIsOnAnActiveNode) {
    TestPopup& first = AddPreCached<TestPopup>("First");
    AddPreCached<TestPopup>("Second");
    EXPECT_FALSE(layer.HasAnyActivePopups());

    first.Show();
    EXPECT_TRUE(layer.HasAnyActivePopups());
    first.HideInstantly();
    EXPECT_FALSE(layer.HasAnyActivePopups());

    // Shown, then its group switched off before its first frame: it still counts itself shown.
    Engine::Node& group = layer.container().AddChild("Group");
    TestPopup& nested = AddElement<TestPopup>(group, "Nested");
    nested.Show();
    group.SetActive(false);
    // The popup's own flag stays true because it was deactivated through its parent before its
    // first frame. The layer therefore cannot rely on the flag alone and must also see that the
    // node is inactive.
    EXPECT_TRUE(nested.IsActive());
    EXPECT_FALSE(layer.HasAnyActivePopups());
}

TEST_F(Layers, ListsTheElementsOfItsDirectChildrenInOrderIncludingInactiveOnes) {
    TestPopup& first = AddPreCached<TestPopup>("First");
    AddElement<OtherPopup>(layer.container(), "Other");
    TestPopup& last = AddElement<TestPopup>(layer.container(), "Last");
    AddElement<TestPopup>(last.node(), "NestedIsNotListed");

    // The hidden First is listed, Other is left out by its type, and the nested popup by its
    // depth. Asking for the base type below adds Other, which gives 3.
    EXPECT_EQ(layer.GetUIElemnets<TestPopup>(), (std::vector<TestPopup*>{&first, &last}));
    EXPECT_EQ(layer.GetUIElemnets<Orvex::UI::UIElement>().size(), 3u);
}

TEST_F(Layers, SetActiveSwitchesTheNodeAndTheCanvas) {
    auto* canvas = layer.GetComponent<Engine::UI::Canvas>();
    layer.SetActive(false);
    EXPECT_FALSE(layer.node().activeSelf());
    EXPECT_FALSE(canvas->enabled());
    layer.SetActive(true);
    EXPECT_TRUE(layer.node().activeSelf());
    EXPECT_TRUE(canvas->enabled());
    // The container is the layer's own node, so switching the layer off also switches off the
    // elements under it.
    EXPECT_EQ(&layer.container(), &layer.node());
    EXPECT_EQ(layer.layer(), Layer::Popup);
}

}  // namespace
