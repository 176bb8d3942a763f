/*
 * Pins down the order in which components receive their hooks as nodes are activated,
 * instantiated, destroyed and notified by the application. Recorder components append entries such
 * as "parent.OnEnable" to the fixture's trace, and a test compares that whole trace with the
 * expected one, so an extra, missing or misplaced call fails. Tests usually build nodes in the
 * active scene, clear the entries caused by the setup, then act. Destruction has two steps:
 * Runtime::Destroy only files a request, and Runtime::FlushDestroyed or the end of Runtime::Tick
 * carries it out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "tests/engine/Recorder.h"

using namespace Engine;
using EngineTest::Recorder;
using EngineTest::Trace;
using EngineTest::TracingTest;
using EngineTest::TracingTestWithParam;

namespace {

// The active flag is set before the node joins the scene, so an inactive root is never active
// there, even briefly. The scene takes ownership; the returned reference is good only until the
// node is destroyed.
Node& Root(const std::string& name, bool active = true) {
    auto node = std::make_unique<Node>(name);
    node->SetActive(active);
    return Scene::Active().AddRoot(std::move(node));
}

// A root "parent" with a child "child"; each carries a recorder named after its node.
struct Family {
    // The body runs after the members are built, so it removes the Awake and OnEnable entries the
    // recorders left when they were added to active nodes.
    explicit Family(Trace& trace) : trace(trace) { trace.clear(); }
    Node& parent = Root("parent");
    Node& child = parent.AddChild("child");
    // Must stay above the two recorders, whose initialisers use this member; members are
    // initialised in the order of declaration.
    Trace& trace;
    Recorder& parentRecorder = parent.AddComponent<Recorder>(trace, "parent");
    Recorder& childRecorder = child.AddComponent<Recorder>(trace, "child");
};

// These fixtures add nothing to their base; they only give each group of tests its own suite name.
class Lifecycle : public TracingTest {};
class Templates : public TracingTest {};
class Destroy : public TracingTest {};
class ApplicationNotifications : public TracingTest {};

// One row of the activation table: what is printed when the case fails, act is run on a fresh
// family, and expected is the complete trace that act must leave.
struct ActivationCase {
    const char* what;
    std::function<void(Family&)> act;
    Trace expected;
};

class LifecycleActivation : public TracingTestWithParam<ActivationCase> {};

TEST_P(LifecycleActivation, RunsEnableAndDisableHooks) {
    Family family(trace);
    trace.clear();
    GetParam().act(family);
    EXPECT_EQ(trace, GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, LifecycleActivation,
    ::testing::Values(ActivationCase{"deactivating a node disables it and its children",
                                     [](Family& f) { f.parent.SetActive(false); },
                                     {"parent.OnDisable", "child.OnDisable"}},
                      ActivationCase{
                          "reactivating enables again without a second Awake",
                          [](Family& f) {
                              // Both directions go from parent to child. No Awake appears in the
                              // expected trace, as both recorders woke when they were added.
                              f.parent.SetActive(false);
                              f.parent.SetActive(true);
                          },
                          {"parent.OnDisable", "child.OnDisable", "parent.OnEnable", "child.OnEnable"}},
                      ActivationCase{"setting the same active state twice changes nothing",
                                     [](Family& f) {
                                         // The child is active already, so this call is silent
                                         // too; of the three calls only the second changes
                                         // anything.
                                         f.child.SetActive(true);
                                         f.child.SetActive(false);
                                         f.child.SetActive(false);
                                     },
                                     {"child.OnDisable"}},
                      ActivationCase{"a child kept inactive stays off when its parent comes back",
                                     [](Family& f) {
                                         // The child's own flag is separate from its parent's
                                         // state. The child is off before the parent goes down, so
                                         // it is not disabled a second time, and its flag keeps it
                                         // off when the parent returns.
                                         f.child.SetActive(false);
                                         f.parent.SetActive(false);
                                         f.parent.SetActive(true);
                                     },
                                     {"child.OnDisable", "parent.OnDisable", "parent.OnEnable"}},
                      ActivationCase{"SetEnabled toggles only that component",
                                     [](Family& f) {
                                         f.childRecorder.SetEnabled(false);
                                         f.childRecorder.SetEnabled(true);
                                     },
                                     {"child.OnDisable", "child.OnEnable"}},
                      ActivationCase{"a disabled component stays off through its node's activation",
                                     [](Family& f) {
                                         // The component's enabled flag outlasts the node's cycle:
                                         // the parent's recorder is enabled again, the child's is
                                         // not.
                                         f.childRecorder.SetEnabled(false);
                                         f.parent.SetActive(false);
                                         f.parent.SetActive(true);
                                     },
                                     {"child.OnDisable", "parent.OnDisable", "parent.OnEnable"}},
                      ActivationCase{"enabling a component on an inactive node waits for the node",
                                     [](Family& f) {
                                         // Only the first and last calls cause hooks. While the
                                         // node is inactive both SetEnabled calls just change the
                                         // flag, and the node's activation then finds the
                                         // component enabled.
                                         f.child.SetActive(false);
                                         f.childRecorder.SetEnabled(false);
                                         f.childRecorder.SetEnabled(true);
                                         f.child.SetActive(true);
                                     },
                                     {"child.OnDisable", "child.OnEnable"}}));

TEST_F(Lifecycle, AwakeRunsOnFirstActivationOnly) {
    Node& node = Root("node", false);
    node.AddComponent<Recorder>(trace, "a");
    EXPECT_TRUE(trace.empty());

    // Awake belongs to the first activation alone, while OnEnable and OnDisable follow every
    // change.
    node.SetActive(true);
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentStillWakesWithItsNode) {
    Node& node = Root("node", false);
    // Awake depends on the node being active and OnEnable also on the component being enabled, so
    // a disabled component wakes but goes no further.
    node.AddComponent<Recorder>(trace, "a").SetEnabled(false);
    node.SetActive(true);
    EXPECT_EQ(trace, (Trace{"a.Awake"}));
}

TEST_F(Lifecycle, ComponentAddedDuringAwakeWakesAtOnce) {
    Node& node = Root("node", false);
    // The node already counts as active while Awake runs, so b gets both of its hooks inside
    // AddComponent, before a reaches OnEnable. The activation in progress must cope with a
    // component list that grows under it and must not wake b again.
    node.AddComponent<Recorder>(trace, "a").On("Awake", [&] { node.AddComponent<Recorder>(trace, "b"); });
    node.SetActive(true);
    EXPECT_EQ(trace, (Trace{"a.Awake", "b.Awake", "b.OnEnable", "a.OnEnable"}));
}

TEST_F(Lifecycle, SiblingEnabledDuringAwakeWakesBeforeItEnables) {
    Node& node = Root("node", false);
    Recorder& first = node.AddComponent<Recorder>(trace, "a");
    Recorder& second = node.AddComponent<Recorder>(trace, "b");
    second.SetEnabled(false);
    // Enabling b from here must not run its OnEnable ahead of its Awake. It waits for its turn,
    // and the trace shows that a component goes through both hooks before the next one begins.
    first.On("Awake", [&] { second.SetEnabled(true); });
    node.SetActive(true);
    EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(Lifecycle, NodeDeactivatedInItsOwnAwakeDefersTheRest) {
    Node& node = Root("node", false);
    Node& child = node.AddChild("child");
    // Switching the node off inside the first Awake stops the activation there: a is not enabled,
    // and neither b nor the child wakes.
    node.AddComponent<Recorder>(trace, "a").On("Awake", [&] { node.SetActive(false); });
    node.AddComponent<Recorder>(trace, "b");
    child.AddComponent<Recorder>(trace, "child");

    node.SetActive(true);
    EXPECT_EQ(trace, (Trace{"a.Awake"}));
    EXPECT_FALSE(node.activeInHierarchy());

    trace.clear();
    // The second activation picks up what was left. The recorder a has woken already and only
    // enables, while b and the child get both hooks.
    node.SetActive(true);
    EXPECT_EQ(trace, (Trace{"a.OnEnable", "b.Awake", "b.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(Lifecycle, NodeOutsideTheSceneRunsNoHooksUntilItJoins) {
    auto detached = std::make_unique<Node>("detached");
    // The child's recorder is added before the root's, yet the root wakes first on joining: the
    // order follows the tree, not the time of adding.
    detached->AddChild("child").AddComponent<Recorder>(trace, "child");
    detached->AddComponent<Recorder>(trace, "root");
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(detached->activeInHierarchy());

    Scene::Active().AddRoot(std::move(detached));
    EXPECT_EQ(trace, (Trace{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(Templates, RootBuiltActiveWakesDuringInstantiate) {
    // The template holds a function that builds a new tree. The root is outside the scene while
    // that function runs, so adding a component there causes no hooks; they come when Instantiate
    // puts the tree into the scene.
    const Template source([&] {
        auto root = std::make_unique<Node>("popup");
        root->AddComponent<Recorder>(trace, "popup");
        return root;
    });
    Node& instance = Instantiate(source);
    EXPECT_EQ(trace, (Trace{"popup.Awake", "popup.OnEnable"}));
    EXPECT_TRUE(instance.activeInHierarchy());
}

TEST_F(Templates, RootBuiltInactiveWakesOnFirstActivation) {
    const Template source([&] {
        auto root = std::make_unique<Node>("popup");
        // The root's own flag is part of what the template builds, and Instantiate leaves it as it
        // is.
        root->SetActive(false);
        root->AddComponent<Recorder>(trace, "popup");
        return root;
    });
    Node& instance = Instantiate(source);
    EXPECT_TRUE(trace.empty());

    instance.SetActive(true);
    EXPECT_EQ(trace, (Trace{"popup.Awake", "popup.OnEnable"}));
}

TEST_F(Templates, InstanceUnderAnInactiveParentWaitsForIt) {
    Node& parent = Root("parent", false);
    const Template source([&] {
        auto root = std::make_unique<Node>("item");
        root->AddComponent<Recorder>(trace, "item");
        return root;
    });
    // With a parent given, the instance becomes its child instead of a root. Its own flag is
    // active, but it counts as active only once its parent is.
    Node& instance = Instantiate(source, &parent);
    EXPECT_EQ(instance.parent(), &parent);
    EXPECT_TRUE(trace.empty());

    parent.SetActive(true);
    EXPECT_EQ(trace, (Trace{"item.Awake", "item.OnEnable"}));
}

// Destruction

TEST_F(Destroy, TakesEffectAtTheEndOfTheFrame) {
    Node& killer = Root("killer");
    Node& victim = Root("victim");
    Recorder& victimRecorder = victim.AddComponent<Recorder>(trace, "victim", true);
    // A Ref does not keep its target alive and tests false once the target is gone. After the tick
    // the plain references dangle, so only these may be asked.
    const Ref<Node> victimRef(&victim);
    const Ref<Recorder> recorderRef(&victimRecorder);
    bool aliveInLateUpdate = false;
    // LateUpdate comes after the Update that asks for the destruction, so this records whether the
    // victim still exists later in the same frame.
    victimRecorder.On("LateUpdate", [&] { aliveInLateUpdate = static_cast<bool>(victimRef); });
    killer.AddComponent<Recorder>(trace, "killer").On("Update", [&] { Runtime::Destroy(victim); });
    trace.clear();

    Runtime::Tick(0.01f);
    EXPECT_TRUE(aliveInLateUpdate);
    // The victim's recorder was added first and therefore starts first. The request is made during
    // Update, but the victim still gets LateUpdate, and its last two hooks close the frame.
    EXPECT_EQ(trace, (Trace{"victim.Start@1", "killer.Start", "victim.Update@1", "victim.LateUpdate@1",
                            "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(Scene::Active().rootCount(), 1u);
}

TEST_F(Destroy, DisablesTheWholeTreeThenDestroysChildrenFirst) {
    Family family(trace);
    trace.clear();
    const Ref<Node> child(&family.child);
    Runtime::Destroy(family.parent);
    // Filing the request runs no hooks; the work waits for the flush below.
    EXPECT_TRUE(family.trace.empty());

    Runtime::FlushDestroyed();
    // Disabling goes from parent to child through the whole tree before anything is destroyed,
    // then destruction goes from child to parent. An OnDestroy hook therefore runs when the whole
    // tree is already disabled.
    EXPECT_EQ(trace, (Trace{"parent.OnDisable", "child.OnDisable", "child.OnDestroy", "parent.OnDestroy"}));
    EXPECT_FALSE(child);
}

TEST_F(Destroy, InactiveNodeRunsOnDestroyOnlyForAwakeComponents) {
    Node& node = Root("node");
    node.AddComponent<Recorder>(trace, "awake");
    Node& sleeping = node.AddChild(std::make_unique<Node>("sleeping"));
    // Set before the recorder is added, so that component never wakes and is owed no OnDestroy.
    sleeping.SetActive(false);
    sleeping.AddComponent<Recorder>(trace, "sleeping");
    // The awake recorder is disabled here, before the trace is cleared, so its destruction adds
    // OnDestroy without another OnDisable.
    node.SetActive(false);
    trace.clear();

    Runtime::Destroy(node);
    Runtime::FlushDestroyed();
    EXPECT_EQ(trace, (Trace{"awake.OnDestroy"}));
}

TEST_F(Destroy, ComponentAloneLeavesItsNode) {
    Node& node = Root("node");
    Recorder& doomed = node.AddComponent<Recorder>(trace, "doomed");
    node.AddComponent<Recorder>(trace, "kept");
    trace.clear();

    // Only the component is destroyed; its node stays in the scene with the other component.
    Runtime::Destroy(doomed);
    Runtime::FlushDestroyed();
    EXPECT_EQ(trace, (Trace{"doomed.OnDisable", "doomed.OnDestroy"}));
    ASSERT_EQ(node.componentCount(), 1u);
    EXPECT_EQ(Scene::Active().FindRoot("node"), &node);
}

struct DoubleDestroyCase {
    const char* what;
    std::function<void(Family&)> destroy;
    Trace expected;
};

class DestroyTwice : public TracingTestWithParam<DoubleDestroyCase> {};

TEST_P(DestroyTwice, RunsEachCallbackOnce) {
    Family family(trace);
    // A full frame beforehand gets the Start calls out of the way, so they cannot mix with the
    // hooks of the destruction.
    Runtime::Tick(0.01f);
    trace.clear();
    GetParam().destroy(family);
    Runtime::Tick(0.01f);
    EXPECT_EQ(trace, GetParam().expected) << GetParam().what;
    EXPECT_EQ(Scene::Active().rootCount(), 0u);
}

// Shared by the two cases in which the parent is asked for first: the second request, for the same
// node or for its child, must add no hooks.
const Trace kParentFirst{"parent.OnDisable", "child.OnDisable", "child.OnDestroy", "parent.OnDestroy"};

INSTANTIATE_TEST_SUITE_P(Destroy, DestroyTwice,
                         ::testing::Values(DoubleDestroyCase{"the same node twice",
                                                             [](Family& f) {
                                                                 Runtime::Destroy(f.parent);
                                                                 Runtime::Destroy(f.parent);
                                                             },
                                                             kParentFirst},
                                           DoubleDestroyCase{"parent, then child",
                                                             [](Family& f) {
                                                                 Runtime::Destroy(f.parent);
                                                                 Runtime::Destroy(f.child);
                                                             },
                                                             kParentFirst},
                                           DoubleDestroyCase{"child, then parent",
                                                             [](Family& f) {
                                                                 // Requests are carried out in the order they were
                                                                 // made. The child goes through both hooks before the
                                                                 // parent is touched, so its entries come first here.
                                                                 Runtime::Destroy(f.child);
                                                                 Runtime::Destroy(f.parent);
                                                             },
                                                             {"child.OnDisable", "child.OnDestroy",
                                                              "parent.OnDisable", "parent.OnDestroy"}}));

TEST_F(Destroy, RequestsMadeWhileDestroyingReachOnlyLiveTargets) {
    Node& node = Root("node");
    Node& child = node.AddChild("child");
    Recorder& first = node.AddComponent<Recorder>(trace, "first");
    Recorder& second = node.AddComponent<Recorder>(trace, "second");
    // Both targets are already covered by the destruction under way: second belongs to the node
    // being destroyed, and the child goes before its parent's OnDestroy. Neither request may cause
    // a repeated hook, so second.OnDestroy appears once.
    first.On("OnDestroy", [&] {
        Runtime::Destroy(second);
        Runtime::Destroy(child);
    });
    Runtime::Destroy(node);
    trace.clear();

    Runtime::FlushDestroyed();
    EXPECT_EQ(trace, (Trace{"first.OnDisable", "second.OnDisable", "first.OnDestroy", "second.OnDestroy"}));
    EXPECT_EQ(Scene::Active().rootCount(), 0u);
}

TEST_F(Destroy, RequestForANodeFreedByItsOwnerIsDropped) {
    auto detached = std::make_unique<Node>("detached");
    Runtime::Destroy(*detached);
    // Frees the node while its request is still waiting. The tick must notice that the target is
    // gone instead of using its address.
    detached.reset();
    Runtime::Tick(0.01f);
    EXPECT_EQ(Scene::Active().rootCount(), 0u);
}

// Application notifications

TEST_F(ApplicationNotifications, ReachActiveEnabledComponentsOnly) {
    Root("started").AddComponent<Recorder>(trace, "started");
    // This frame lets the first component start. The ones created after it have not been through a
    // frame, and the trace shows that fresh is notified all the same, so Start is no condition.
    Runtime::Tick(0.01f);
    Root("fresh").AddComponent<Recorder>(trace, "fresh");
    // This component is awake but disabled and the next never woke at all; both must be missing
    // from the trace.
    Root("disabled").AddComponent<Recorder>(trace, "disabled").SetEnabled(false);
    Root("inactive", false).AddComponent<Recorder>(trace, "inactive");
    trace.clear();

    Runtime::SendPause(true);
    Runtime::SendPause(false);
    Runtime::SendFocus(false);
    Runtime::SendFocus(true);
    Runtime::SendQuit();
    // Each notification reaches both components, in the order they were created, before the next
    // is sent. The flag selects the hook: SendPause(false) gives Resume and SendFocus(false) gives
    // Unfocus.
    EXPECT_EQ(trace,
              (Trace{"started.Pause", "fresh.Pause", "started.Resume", "fresh.Resume", "started.Unfocus",
                     "fresh.Unfocus", "started.Focus", "fresh.Focus", "started.Quit", "fresh.Quit"}));
}

}  // namespace
