/*
 * Places sphere and box colliders in the active scene, runs frames of one physics step each, and
 * compares the trigger enters that components heard with what the geometry calls for. Table cases
 * check single pairs of shapes, and the PhysicsPass tests check when a contact is reported,
 * repeated or dropped as colliders move or are switched off. The last test drives many random
 * volumes and compares the pass with a plain test of every pair. Expected lists depend on order:
 * the collider registered earlier hears of a contact first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ShapeOverlap.h"
#include "engine/SphereCollider.h"

using namespace Engine;

namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step

// Records "receiver<entering" for every trigger enter it hears.
struct TriggerLog : Component {
    explicit TriggerLog(std::vector<std::string>& log) : log(log) {}
    void OnTriggerEnter(Collider& other) override {
        log.push_back(node().name() + "<" + other.node().name());
    }
    // Shared by several components, so one list shows the order of calls across receivers.
    std::vector<std::string>& log;
};

class PhysicsPass : public ::testing::Test {
protected:
    Node& Root(const std::string& name, Vec3 position = {}) {
        Node& node = Scene::Active().CreateRoot(name);
        node.transform().SetPosition(position);
        node.AddComponent<TriggerLog>(log);
        return node;
    }
    SphereCollider& Sphere(const std::string& name, Vec3 position, float radius = 0.5f, bool trigger = true) {
        auto& collider = Root(name, position).AddComponent<SphereCollider>();
        collider.SetRadius(radius);
        collider.SetTrigger(trigger);
        return collider;
    }
    BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}) {
        auto& collider = Root(name, position).AddComponent<BoxCollider>();
        collider.SetSize(size);
        collider.SetTrigger(true);
        return collider;
    }

    std::vector<std::string> log;
};

using Strings = std::vector<std::string>;

struct Body {
    bool box = false;
    Vec3 position{};
    float rollDegrees = 0;
    Vec3 scale{1, 1, 1};
    Vec3 size{1, 1, 1};
    float radius = 0.5f;
    bool trigger = true;
    float parentRollDegrees = 0;  // the collider sits on a child of a turned parent
};

struct OverlapCase {
    const char* name;
    Body a, b;
    bool overlaps;
};

class PhysicsOverlap : public ::testing::TestWithParam<OverlapCase> {};

void Place(const Body& body, const std::string& name, std::vector<std::string>& log) {
    Node* node = &Scene::Active().CreateRoot(name);
    // The parent turns about the origin. The position set below is a world position and stays as
    // given, while the local roll and scale come on top of the parent's turn.
    if (body.parentRollDegrees != 0) {
        node->transform().SetLocalRotation(Quat::RollDegrees(body.parentRollDegrees));
        node = &node->AddChild(name + "-child");
    }
    node->transform().SetPosition(body.position);
    node->transform().SetLocalRotation(Quat::RollDegrees(body.rollDegrees));
    node->transform().SetLocalScale(body.scale);
    node->AddComponent<TriggerLog>(log);
    Collider* collider = nullptr;
    if (body.box) {
        auto& box = node->AddComponent<BoxCollider>();
        box.SetSize(body.size);
        collider = &box;
    } else {
        auto& sphere = node->AddComponent<SphereCollider>();
        sphere.SetRadius(body.radius);
        collider = &sphere;
    }
    collider->SetTrigger(body.trigger);
}

TEST_P(PhysicsOverlap, ReportsEnterExactlyWhenShapesOverlap) {
    const OverlapCase& c = GetParam();
    std::vector<std::string> log;
    Place(c.a, "a", log);
    Place(c.b, "b", log);
    Runtime::Tick(kStep);
    // Asks only whether anything was reported; the order and number of entries are checked by the
    // PhysicsPass tests.
    EXPECT_EQ(!log.empty(), c.overlaps) << c.name;
}

Body SphereAt(Vec3 position, float radius = 0.5f) {
    return Body{.position = position, .radius = radius};
}
Body BoxAt(Vec3 position, float roll = 0) {
    return Body{.box = true, .position = position, .rollDegrees = roll};
}

// Distances sit close to the limits. Two spheres of radius 0.5 touch at 1.0, hence 0.9 and 1.1. A
// unit box turned by 45 degrees reaches 0.707 instead of 0.5, just past the sphere's edge at 1.2 -
// 0.5 = 0.7, and meets another unit box up to 1.207, hence 1.15 and 1.25. The sphere at (0.9, 0.9)
// is 0.566 from the box's corner, so it is clear although their axis-aligned bounds overlap.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsOverlap,
    ::testing::Values(OverlapCase{"spheres within reach", SphereAt({}), SphereAt({0.9f, 0, 0}), true},
                      OverlapCase{"spheres apart", SphereAt({}), SphereAt({1.1f, 0, 0}), false},
                      OverlapCase{"solid spheres never report", Body{.trigger = false},
                                  Body{.position = {0.5f, 0, 0}, .trigger = false}, false},
                      OverlapCase{"sphere beside a box's face", BoxAt({}), SphereAt({1.2f, 0, 0}), false},
                      OverlapCase{"turned box reaches the sphere with its corner", BoxAt({}, 45),
                                  SphereAt({1.2f, 0, 0}), true},
                      OverlapCase{"sphere off a box's corner", BoxAt({}), SphereAt({0.9f, 0.9f, 0}), false},
                      OverlapCase{"scaled box reaches the sphere", Body{.box = true, .scale = {4, 1, 1}},
                                  SphereAt({2.3f, 0, 0}), true},
                      OverlapCase{"scaled sphere grows its radius", Body{.position = {}, .scale = {3, 3, 3}},
                                  SphereAt({1.9f, 0, 0}), true},
                      OverlapCase{"box turned by its parent",
                                  Body{.box = true, .size = {4, 0.2f, 1}, .parentRollDegrees = 90},
                                  SphereAt({0, 1.5f, 0}), true},
                      OverlapCase{"flat box without the turn", Body{.box = true, .size = {4, 0.2f, 1}},
                                  SphereAt({0, 1.5f, 0}), false},
                      OverlapCase{"turned box corner into a box", BoxAt({}), BoxAt({1.15f, 0, 0}, 45), true},
                      OverlapCase{"turned box clear of a box", BoxAt({}), BoxAt({1.25f, 0, 0}, 45), false}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, so spaces and
        // apostrophes are replaced. The cast matters because isalnum is undefined for negative
        // char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(PhysicsPass, NotifiesBothSidesOnceWhileTheyStayTogether) {
    Sphere("ball", {});
    Box("star", {0.8f, 0, 0});
    Runtime::Tick(kStep);
    Runtime::Tick(kStep);
    Runtime::Tick(kStep);
    // Three steps in contact give one entry for each side.
    EXPECT_EQ(log, (Strings{"ball<star", "star<ball"}));
}

TEST_F(PhysicsPass, ReportsAgainAfterSeparating) {
    SphereCollider& ball = Sphere("ball", {});
    Box("gate", {0.8f, 0, 0});
    Runtime::Tick(kStep);
    ball.node().transform().SetPosition({5, 0, 0});
    // This step has to see the two apart. Without it the ball would be back before the pass
    // looked, and the contact would count as unbroken.
    Runtime::Tick(kStep);
    ball.node().transform().SetPosition({0, 0, 0});
    Runtime::Tick(kStep);
    EXPECT_EQ(log, (Strings{"ball<gate", "gate<ball", "ball<gate", "gate<ball"}));
}

TEST_F(PhysicsPass, OnlyActiveEnabledComponentsHearIt) {
    SphereCollider& ball = Sphere("ball", {});
    std::vector<std::string> muted;
    // A second log on the same node, so the mute is shown to affect one component and not the
    // node's other listener.
    ball.node().AddComponent<TriggerLog>(muted).SetEnabled(false);
    Box("wall", {0.8f, 0, 0});
    Runtime::Tick(kStep);
    EXPECT_EQ(log, (Strings{"ball<wall", "wall<ball"}));
    EXPECT_TRUE(muted.empty());
}

TEST_F(PhysicsPass, IgnoresDisabledCollidersAndInactiveNodesUntilTheyReturn) {
    Sphere("ball", {});
    BoxCollider& disabled = Box("disabled", {0.8f, 0, 0});
    BoxCollider& hidden = Box("hidden", {-0.8f, 0, 0});
    disabled.SetEnabled(false);
    hidden.node().SetActive(false);
    Runtime::Tick(kStep);
    Runtime::Tick(kStep);
    EXPECT_TRUE(log.empty());

    // Nothing moves here: returning to the pass is enough to make an existing overlap a new
    // contact. The hidden box stays inactive and therefore silent.
    disabled.SetEnabled(true);
    Runtime::Tick(kStep);
    EXPECT_EQ(log, (Strings{"ball<disabled", "disabled<ball"}));
}

TEST_F(PhysicsPass, ReportsAPairAgainAfterAColliderWasDisabledInContact) {
    Sphere("ball", {});
    BoxCollider& star = Box("star", {0.8f, 0, 0});
    Runtime::Tick(kStep);
    star.SetEnabled(false);
    // The step without the star ends the contact, although neither node has moved.
    Runtime::Tick(kStep);
    star.SetEnabled(true);
    Runtime::Tick(kStep);
    EXPECT_EQ(log, (Strings{"ball<star", "star<ball", "ball<star", "star<ball"}));
}

TEST_F(PhysicsPass, ReportsEachTriggerOnceAsTheBallSinksThroughAColumn) {
    // Built out of height order, so the sweep has to sort them.
    const std::vector<int> depths = {6, 2, 9, 4, 1, 8, 3, 7, 5};
    for (int depth : depths) Box("piece" + std::to_string(depth), {0, -2.0f * depth, 0}, {3, 0.5f, 1});
    SphereCollider& ball = Sphere("ball", {0, 0, 0}, 0.4f, false);
    // Ball and piece touch while their centres are less than 0.4 + 0.25 = 0.65 apart in height.
    // Going down 0.25 a frame, the ball touches piece1 at y = -2 from -1.5 to -2.5, five frames
    // for one enter, and is clear until -3.5, where piece2 begins. The last frame reaches -19.75,
    // below piece9 at -18.
    for (int frame = 0; frame < 80; ++frame) {
        ball.node().transform().SetPosition({0, -0.25f * frame, 0});
        Runtime::Tick(kStep);
    }
    Strings heard;
    for (const std::string& line : log)
        if (line.starts_with("ball<")) heard.push_back(line.substr(5));
    EXPECT_EQ(heard, (Strings{"piece1", "piece2", "piece3", "piece4", "piece5", "piece6", "piece7", "piece8",
                              "piece9"}));
    // One entry for the ball and one for the piece per contact; the pieces lie 1.5 apart and never
    // touch each other.
    EXPECT_EQ(log.size(), 2 * depths.size());
}

// Collects a star: on touching the first trigger it switches the second one off, as a piece does
// with its own collider container.
struct SwitchOff : Component {
    SwitchOff(Collider& target, std::function<void(Collider&)> action)
        : target(target), action(std::move(action)) {}
    void OnTriggerEnter(Collider&) override { action(target); }
    Collider& target;
    std::function<void(Collider&)> action;
};

TEST_F(PhysicsPass, SkipsPairsWhoseColliderACallbackTookAway) {
    const std::vector<std::pair<const char*, std::function<void(Collider&)>>> takeAways = {
        {"disable", [](Collider& c) { c.SetEnabled(false); }},
        {"deactivate", [](Collider& c) { c.node().SetActive(false); }},
    };
    for (const auto& [label, takeAway] : takeAways) {
        // The previous round's colliders stand in the same places and would add contacts of their
        // own.
        Runtime::Reset();
        log.clear();
        SphereCollider& ball = Sphere("ball", {});
        Box("first", {0.8f, 0, 0});
        BoxCollider& second = Box("second", {-0.8f, 0, 0});
        ball.node().AddComponent<SwitchOff>(second, takeAway);
        Runtime::Tick(kStep);
        // Both boxes overlap the ball in this step, and the first contact's callback takes the
        // second box away. The pair with the second must then be dropped for both sides, while the
        // first box still hears its own enter.
        EXPECT_EQ(log, (Strings{"ball<first", "first<ball"})) << label;
    }
}

// One of the random volumes below: its number, and every enter it hears as (its number, the other's).
struct Volume : Component {
    Volume(int number, std::vector<std::pair<int, int>>& heard) : number(number), heard(heard) {}
    void OnTriggerEnter(Collider& other) override {
        // The result of GetComponent is used unchecked, so every collider that can touch a Volume
        // needs a Volume on its own node.
        heard.emplace_back(number, other.GetComponent<Volume>()->number);
    }
    int number;
    std::vector<std::pair<int, int>>& heard;
};

// A column of random spheres and boxes, turned, stretched, some tall, some solid, some riding on
// turning parents; every step some move a little, one jumps far, a few leave or come back and one
// changes its size. Each step the pass must report exactly the pairs that a test of every pair with
// every other finds overlapping now and not in the step before, in registration order.
TEST(PhysicsSweep, ReportsTheNewOverlapsThatTestingEveryPairFinds) {
    // A fixed seed repeats the same run with the same standard library, so a failing step can be
    // reproduced.
    std::mt19937 random(20240611);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto chance = [&](float p) { return uniform(0, 1) < p; };
    constexpr int kVolumes = 160;
    constexpr int kSteps = 60;
    std::vector<Node*> rotors;
    for (int i = 0; i < 3; ++i) {
        Node& rotor = Scene::Active().CreateRoot("rotor");
        rotor.transform().SetLocalPosition({0, uniform(-60, 0), 0});
        rotors.push_back(&rotor);
    }
    std::vector<std::pair<int, int>> heard;
    std::vector<Collider*> colliders;
    for (int i = 0; i < kVolumes; ++i) {
        Node& node =
            chance(0.1f) ? rotors[i % rotors.size()]->AddChild("piece") : Scene::Active().CreateRoot("piece");
        node.transform().SetPosition({uniform(-4, 4), uniform(-60, 0), uniform(-0.3f, 0.3f)});
        node.transform().SetLocalRotation(Quat::RollDegrees(uniform(0, 360)));
        node.AddComponent<Volume>(i, heard);
        Collider* collider = nullptr;
        if (chance(0.4f)) {
            auto& sphere = node.AddComponent<SphereCollider>();
            sphere.SetRadius(uniform(0.1f, 1.5f));
            collider = &sphere;
        } else {
            auto& box = node.AddComponent<BoxCollider>();
            // About one box in twenty is 10 to 30 tall, so it spans many neighbours in a column 60
            // high.
            box.SetSize({uniform(0.2f, 5), chance(0.05f) ? uniform(10, 30) : uniform(0.2f, 3), 1});
            collider = &box;
        }
        collider->SetTrigger(!chance(0.2f));
        colliders.push_back(collider);
    }

    std::vector<long> registration(kVolumes, 0);  // when each took part last, as the pass orders pairs
    long registrations = 0;
    for (long& order : registration) order = registrations++;
    std::set<std::pair<int, int>> before;
    for (int step = 0; step < kSteps; ++step) {
        if (step > 0) {
            // Turning a rotor moves the pieces riding on it without touching their own transforms.
            for (Node* rotor : rotors)
                rotor->transform().SetLocalRotation(rotor->transform().localRotation() *
                                                    Quat::RollDegrees(7));
            for (int i = 0; i < kVolumes; ++i) {
                Transform& moved = colliders[i]->transform();
                if (chance(0.2f))
                    moved.SetPosition(moved.position() + Vec3{uniform(-0.3f, 0.3f), uniform(-0.6f, 0.2f), 0});
            }
            colliders[random() % kVolumes]->transform().SetPosition({uniform(-4, 4), uniform(-60, 0), 0});
            if (auto* box = dynamic_cast<BoxCollider*>(colliders[random() % kVolumes]))
                box->SetSize(box->size() * uniform(0.5f, 2));
            for (int flips = 0; flips < 3; ++flips) {
                // The same volume may be drawn twice and go off and on within one step. It then
                // has a new place in the order, and its lasting overlaps are expected as new ones.
                const int i = static_cast<int>(random() % kVolumes);
                colliders[i]->SetEnabled(!colliders[i]->enabled());
                // Leaving the pass ends its pairs, also when it comes back before the next step.
                std::erase_if(before, [i](const auto& pair) { return pair.first == i || pair.second == i; });
                if (colliders[i]->enabled()) registration[i] = registrations++;
            }
        }
        heard.clear();
        Runtime::Tick(kStep);

        std::set<std::pair<int, int>> now;
        std::vector<std::pair<int, int>> entered;
        for (int a = 0; a < kVolumes; ++a) {
            for (int b = a + 1; b < kVolumes; ++b) {
                const Collider& ca = *colliders[a];
                const Collider& cb = *colliders[b];
                if (!ca.enabled() || !cb.enabled() || (!ca.isTrigger() && !cb.isTrigger())) continue;
                if (!ShapeOverlap::Overlaps(ca.WorldShape(), cb.WorldShape())) continue;
                // The earlier registered volume comes first, whatever the indices: if volume 5
                // returns with number 160, its pair with volume 100 is (100, 5). A pair kept in
                // `before` cannot change its order, since flipping either volume removes it.
                const auto pair = registration[a] < registration[b] ? std::pair{a, b} : std::pair{b, a};
                now.insert(pair);
                if (!before.contains(pair)) entered.push_back(pair);
            }
        }
        // The loops above run by index, which stops matching registration order once a volume has
        // left and returned.
        std::sort(entered.begin(), entered.end(), [&](const auto& x, const auto& y) {
            return std::pair{registration[x.first], registration[x.second]} <
                   std::pair{registration[y.first], registration[y.second]};
        });
        std::vector<std::pair<int, int>> expected;
        for (const auto& [first, second] : entered) {
            expected.emplace_back(first, second);
            expected.emplace_back(second, first);
        }
        // Stops at the first wrong step, whose number is printed, instead of repeating the failure
        // in later ones.
        ASSERT_EQ(heard, expected) << "step " << step;
        before = std::move(now);
    }
}

}  // namespace
