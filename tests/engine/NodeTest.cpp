/*
 * Builds small node trees under the shared Scene::Active(), moves, reparents, reorders or switches
 * nodes, and reads the outcome back through transforms, lists of names or a trace of lifecycle
 * hooks. Tests on NodeHierarchy share a trace and a TearDown that resets the runtime after each of
 * them. The test of pose renewal also runs Runtime::Tick, because colliders are measured in the
 * physics step, and a counting collider shows which ones were.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Collider.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "tests/engine/Recorder.h"

using namespace Engine;
using EngineTest::Recorder;
using EngineTest::Trace;
using EngineTest::TracingTest;

namespace {

class NodeHierarchy : public TracingTest {};

// Allows 1e-4 on each axis: turning and scaling in floats leaves small remainders where the
// expected value is a round number.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

std::vector<std::string> ChildNames(const Node& node) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < node.childCount(); ++i) names.push_back(node.child(i).name());
    return names;
}

std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Scene::Active().rootCount(); ++i)
        names.push_back(Scene::Active().root(i).name());
    return names;
}

TEST(Transform, WorldPositionFollowsParentTranslationRotationAndScale) {
    Node& parent = Scene::Active().CreateRoot("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quat::RollDegrees(90));
    parent.transform().SetLocalScale({2, 2, 2});
    Node& child = parent.AddChild("child");
    child.transform().SetLocalPosition({1, 0, 0});

    // The parent scales, then turns, then shifts: (1, 0, 0) becomes (2, 0, 0), the roll of 90
    // degrees makes it (0, 2, 0), and adding (10, 0, 0) gives (10, 2, 0).
    ExpectNear(child.transform().position(), {10, 2, 0});
    ExpectNear(child.transform().right(), {0, 1, 0});
    // A world position is stored by undoing the parent: (4, 4, 4) less (10, 0, 0) is (-6, 4, 4),
    // turned back (4, 6, 4), halved (2, 3, 2).
    child.transform().SetPosition({4, 4, 4});
    ExpectNear(child.transform().position(), {4, 4, 4});
    ExpectNear(parent.transform().InverseTransformPoint(parent.transform().TransformPoint({3, -1, 5})),
               {3, -1, 5});
}

// A small sphere that counts how often the overlap pass measures it: once after each change of its
// pose or shape.
struct CountedSphere : Collider {
    Shape WorldShape() const override {
        ++measured;
        Shape shape;
        shape.centre = transform().position();
        shape.radius = radius;
        return shape;
    }
    // The radius is no part of the node's pose, so a change of it has to be announced for the
    // collider to be measured again.
    void SetRadius(float value) {
        radius = value;
        ShapeChanged();
    }
    float radius = 0.1f;
    mutable int measured = 0;
};

TEST(Transform, MovingANodeRenewsTheWorldPosesOfItsSubtreeAndNothingElse) {
    //   root ─┬─ arm ─── hand ─── finger
    //         └─ leg
    Node& root = Scene::Active().CreateRoot("root");
    Node& arm = root.AddChild("arm");
    Node& hand = arm.AddChild("hand");
    Node& finger = hand.AddChild("finger");
    Node& leg = root.AddChild("leg");
    root.transform().SetLocalPosition({1, 0, 0});
    for (Node* node : {&arm, &hand, &finger, &leg}) node->transform().SetLocalPosition({0, 1, 0});
    std::vector<std::pair<Node*, CountedSphere*>> colliders;
    for (Node* node : {&root, &arm, &hand, &finger, &leg})
        colliders.emplace_back(node, &node->AddComponent<CountedSphere>());
    // Runs one frame, names the colliders measured in it and clears their counts for the next
    // call. Names come in the order of the list above, whatever the order of measuring.
    const auto measuredSinceLastStep = [&] {
        Runtime::Tick(0.02f);
        std::vector<std::string> measured;
        for (auto& [node, collider] : colliders) {
            if (collider->measured > 0) measured.push_back(node->name());
            collider->measured = 0;
        }
        return measured;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(measuredSinceLastStep(), (Names{"root", "arm", "hand", "finger", "leg"}));
    EXPECT_EQ(measuredSinceLastStep(), Names{});

    hand.transform().SetLocalRotation(Quat::RollDegrees(90));
    EXPECT_EQ(measuredSinceLastStep(), (Names{"hand", "finger"}));
    // The hand stands at (1, 2, 0), and its quarter turn swings the finger's offset from (0, 1, 0)
    // to (-1, 0, 0).
    ExpectNear(finger.transform().position(), {0, 2, 0});
    ExpectNear(leg.transform().position(), {1, 1, 0});

    // Moved again before anyone read its pose, and a shape change of an unmoved collider.
    arm.transform().SetLocalPosition({0, 2, 0});
    arm.transform().SetLocalScale({2, 2, 2});
    colliders.back().second->SetRadius(1);
    EXPECT_EQ(measuredSinceLastStep(), (Names{"arm", "hand", "finger", "leg"}));
    // The arm at (1, 2, 0) doubles everything below it: the hand lands at (1, 4, 0) and the
    // finger's turned offset grows to (-2, 0, 0).
    ExpectNear(finger.transform().position(), {-1, 4, 0});

    // The finger keeps its world position, yet a new parent still counts as a change of pose.
    finger.SetParent(&leg);
    EXPECT_EQ(measuredSinceLastStep(), Names{"finger"});
    ExpectNear(finger.transform().position(), {-1, 4, 0});
    root.transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(measuredSinceLastStep(), (Names{"root", "arm", "hand", "finger", "leg"}));
    ExpectNear(finger.transform().position(), {-2, 4, 0});
}

TEST(Transform, LookRotationTurnsForwardOntoTheDirection) {
    // The list includes a half turn and a direction along the y axis, where building a rotation
    // from a forward and an up vector can degenerate. A rotation keeps lengths, so (1, 2, 3) is
    // compared in normalized form.
    for (const Vec3 direction :
         {Vec3{0, 0, 1}, Vec3{1, 0, 0}, Vec3{0, -1, 0}, Vec3{0, 0, -1}, Vec3{1, 2, 3}}) {
        const Quat rotation = Quat::LookRotation(direction);
        ExpectNear(rotation * Vec3{0, 0, 1}, direction.Normalized());
    }
}

TEST_F(NodeHierarchy, SetParentKeepsWorldPositionAcrossActiveAndInactiveParents) {
    Node& active = Scene::Active().CreateRoot("active");
    active.transform().SetLocalPosition({1, 2, 0});
    active.transform().SetLocalRotation(Quat::RollDegrees(45));
    Node& inactive = Scene::Active().CreateRoot("inactive");
    inactive.SetActive(false);
    inactive.transform().SetLocalPosition({-3, 0, 0});
    inactive.transform().SetLocalScale({2, 2, 2});
    Node& mover = active.AddChild("mover");
    mover.transform().SetPosition({5, 5, 0});
    mover.AddComponent<Recorder>(trace, "mover");
    trace.clear();

    mover.SetParent(&inactive);
    EXPECT_EQ(mover.parent(), &inactive);
    ExpectNear(mover.transform().position(), {5, 5, 0});
    // Seen from (-3, 0, 0) the mover is (8, 5, 0) away, and the parent's scale of 2 halves that.
    ExpectNear(mover.transform().localPosition(), {4, 2.5f, 0});
    EXPECT_FALSE(mover.activeInHierarchy());

    mover.SetParent(&active);
    ExpectNear(mover.transform().position(), {5, 5, 0});
    EXPECT_TRUE(mover.activeInHierarchy());

    mover.SetParent(nullptr);
    EXPECT_EQ(mover.parent(), nullptr);
    ExpectNear(mover.transform().position(), {5, 5, 0});
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"active", "inactive", "mover"}));
    // Hooks follow the active state, not the parent: entering the inactive tree gives OnDisable,
    // leaving it gives OnEnable, and going from an active parent to the root list gives nothing.
    EXPECT_EQ(trace, (Trace{"mover.OnDisable", "mover.OnEnable"}));
}

TEST_F(NodeHierarchy, SetParentWithoutKeepingWorldTransformKeepsLocalValues) {
    Node& parent = Scene::Active().CreateRoot("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    Node& mover = Scene::Active().CreateRoot("mover");
    mover.transform().SetLocalPosition({1, 1, 1});
    mover.SetParent(&parent, false);
    ExpectNear(mover.transform().localPosition(), {1, 1, 1});
    ExpectNear(mover.transform().position(), {11, 1, 1});
}

TEST_F(NodeHierarchy, NodeMovedOutOfADetachedTreeJoinsTheScene) {
    auto detached = std::make_unique<Node>("detached");
    Node& child = detached->AddChild("child");
    child.AddComponent<Recorder>(trace, "child");

    // A null parent means the active scene's root list, even for a node that was never in the
    // scene. The two checks below look at the handover from both ends.
    child.SetParent(nullptr);
    EXPECT_EQ(detached->childCount(), 0u);
    EXPECT_EQ(Scene::Active().FindRoot("child"), &child);
    EXPECT_EQ(trace, (Trace{"child.Awake", "child.OnEnable"}));
}

TEST_F(NodeHierarchy, SetParentRefusesMovesThatWouldLoseTheNode) {
    Node& root = Scene::Active().CreateRoot("root");
    Node& child = root.AddChild("child");
    Node& grandchild = child.AddChild("grandchild");
    // A node placed below its own descendant would form a ring cut off from the scene. The refusal
    // must leave the tree untouched, so the old parents are checked afterwards.
    EXPECT_THROW(root.SetParent(&grandchild), std::invalid_argument);
    EXPECT_THROW(child.SetParent(&child), std::invalid_argument);
    EXPECT_EQ(grandchild.parent(), &child);
    EXPECT_EQ(child.parent(), &root);

    auto unowned = std::make_unique<Node>("unowned");
    // The test's unique_ptr owns this node, so no parent or scene could hand it over. Since
    // invalid_argument derives from logic_error, this check accepts either.
    EXPECT_THROW(unowned->SetParent(&root), std::logic_error);
    EXPECT_EQ(root.childCount(), 1u);
}

TEST_F(NodeHierarchy, SiblingOrderFollowsInsertionAndExplicitMoves) {
    Node& parent = Scene::Active().CreateRoot("parent");
    for (const char* name : {"a", "b", "c", "d"}) parent.AddChild(name);
    EXPECT_EQ(parent.Find("c")->siblingIndex(), 2u);

    parent.Find("d")->SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"d", "a", "b", "c"}));
    parent.Find("d")->SetAsLastSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "b", "c", "d"}));
    // An index past the end means the last place, here 3.
    parent.Find("a")->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"b", "c", "d", "a"}));
    // The index counts with the node already taken out: b, c, d remain, and inserting at 1 gives
    // b, a, c, d.
    parent.Find("a")->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"b", "a", "c", "d"}));
}

TEST_F(NodeHierarchy, RootsHaveSiblingOrderToo) {
    Scene::Active().CreateRoot("first");
    Node& second = Scene::Active().CreateRoot("second");
    second.SetSiblingIndex(0);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(second.siblingIndex(), 0u);

    auto detached = std::make_unique<Node>("detached");
    // Without a parent or a scene there are no siblings to pass, and the call must not slip the
    // node into the root list.
    detached->SetAsLastSibling();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"second", "first"}));
}

struct FindCase {
    const char* path;
    const char* expectedName;  // nullptr: not found
    int expectedDepth;
};

class NodeFind : public ::testing::TestWithParam<FindCase> {};

int Depth(const Node& node) {
    int depth = 0;
    for (const Node* n = node.parent(); n; n = n->parent()) ++depth;
    return depth;
}

// root ─┬─ ui ─── button
//       ├─ panel ─ title
//       └─ panel ─ list ─ item
TEST_P(NodeFind, WalksNamedPathsBelowTheNode) {
    Node& root = Scene::Active().CreateRoot("root");
    root.AddChild("ui").AddChild("button");
    root.AddChild("panel").AddChild("title");
    root.AddChild("panel").AddChild("list").AddChild("item");

    const Node* found = root.Find(GetParam().path);
    if (!GetParam().expectedName) {
        EXPECT_EQ(found, nullptr) << GetParam().path;
        return;
    }
    ASSERT_NE(found, nullptr) << GetParam().path;
    EXPECT_EQ(found->name(), GetParam().expectedName);
    EXPECT_EQ(Depth(*found), GetParam().expectedDepth);
}

// A path begins with the children of the node searched, so "root" and a bare "button" are not
// found. Two children are named panel and the first holds only title, so "panel/list/item" needs a
// search that goes on to the second panel after failing in the first.
INSTANTIATE_TEST_SUITE_P(NodeHierarchy, NodeFind,
                         ::testing::Values(FindCase{"ui", "ui", 1}, FindCase{"ui/button", "button", 2},
                                           FindCase{"panel/list/item", "item", 3},
                                           FindCase{"panel/title", "title", 2},
                                           FindCase{"button", nullptr, 0}, FindCase{"ui/missing", nullptr, 0},
                                           FindCase{"root", nullptr, 0}, FindCase{"", nullptr, 0}));

struct Marker : Component {};
struct SpecialMarker : Marker {};

TEST(NodeComponents, LookupsFindTheNearestMatch) {
    Node& root = Scene::Active().CreateRoot("root");
    Marker& rootMarker = root.AddComponent<Marker>();
    Node& child = root.AddChild("child");
    Node& hidden = child.AddChild("hidden");
    hidden.SetActive(false);
    SpecialMarker& hiddenMarker = hidden.AddComponent<SpecialMarker>();

    EXPECT_EQ(child.GetComponentInParent<Marker>(), &rootMarker);
    // A lookup by the base type also finds a derived component, and asking an inactive node
    // directly still works.
    EXPECT_EQ(hidden.GetComponent<Marker>(), &hiddenMarker);
    // Searches down the tree or through the scene pass over inactive nodes; here the flag set to
    // true lifts that.
    EXPECT_EQ(child.GetComponentInChildren<SpecialMarker>(), nullptr);
    EXPECT_EQ(child.GetComponentInChildren<SpecialMarker>(true), &hiddenMarker);
    EXPECT_EQ(Scene::Active().FindFirst<SpecialMarker>(), nullptr);
    EXPECT_EQ(Scene::Active().FindFirst<Marker>(), &rootMarker);

    hidden.SetActive(true);
    EXPECT_EQ(Scene::Active().FindFirst<SpecialMarker>(), &hiddenMarker);
}

}  // namespace
