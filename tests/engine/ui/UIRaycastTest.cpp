/*
 * Asks which graphic lies topmost at a screen point and checks the answer for many small scenes.
 * One table builds something over a full-screen image and raycasts once; the other raycasts a
 * fixed scene, applies one change and raycasts again, so that an outdated answer would show. Both
 * compare the name of the node that was hit. No frame is ticked in between: the raycast has to
 * work from the nodes as they stand. The last test checks the screen rectangles that nested
 * scaling gives.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycast.h"
#include "engine/ui/UITraversal.h"
#include "tests/engine/ui/UIScene.h"

using namespace Engine;
using namespace Engine::UI;
using EngineTest::AddCanvas;
using EngineTest::AddImage;

namespace {

// Every case has a "Bottom" image covering the screen on a canvas of order 0 and builds something
// over it; the point is then raycast.
struct HitCase {
    const char* name;
    // Gets the canvas of order 0; cases that need other canvases leave it unused and add their
    // own.
    std::function<void(Node& bottomCanvas)> build;
    Vec2 point;
    const char* expected;  // node name of the graphic hit, "" for none
};

const HitCase kHitCases[] = {
    {"later sibling is on top",
     [](Node& canvas) {
         // A covers 100..300 and B 150..350 on both axes, so the point is inside both.
         AddImage(canvas, "A", {100, 100}, {200, 200});
         AddImage(canvas, "B", {150, 150}, {200, 200});
     },
     {200, 200},
     "B"},
    {"child is above its parent",
     [](Node& canvas) {
         AddImage(AddImage(canvas, "Parent", {100, 100}, {400, 400}), "Child", {0, 0}, {50, 50});
     },
     {120, 120},
     "Child"},
    {"point outside every image hits the bottom",
     [](Node& canvas) {
         AddImage(canvas, "A", {100, 100}, {50, 50});
     },
     {500, 500},
     "Bottom"},
    {"higher sorting order wins over hierarchy order",
     [](Node&) {
         // High is created first, so hierarchy order alone would put Low on top.
         AddImage(AddCanvas("High", 1), "OnHigh", {0, 0}, {500, 500});
         AddImage(AddCanvas("Low", 0), "OnLow", {0, 0}, {500, 500});
     },
     {10, 10},
     "OnHigh"},
    {"equal sorting order falls back to hierarchy order",
     [](Node&) {
         AddImage(AddCanvas("First", 0), "OnFirst", {0, 0}, {500, 500});
         AddImage(AddCanvas("Second", 0), "OnSecond", {0, 0}, {500, 500});
     },
     {10, 10},
     "OnSecond"},
    {"disabled canvas receives nothing",
     [](Node&) {
         Node& top = AddCanvas("Top", 5);
         AddImage(top, "OnTop", {0, 0}, {500, 500});
         top.GetComponent<Canvas>()->SetEnabled(false);
     },
     {10, 10},
     "Bottom"},
    {"canvas without raycaster receives nothing",
     [](Node&) {
         AddImage(AddCanvas("Top", 5, false), "OnTop", {0, 0}, {500, 500});
     },
     {10, 10},
     "Bottom"},
    {"disabled raycaster receives nothing",
     [](Node&) {
         Node& top = AddCanvas("Top", 5);
         AddImage(top, "OnTop", {0, 0}, {500, 500});
         top.GetComponent<GraphicRaycaster>()->SetEnabled(false);
     },
     {10, 10},
     "Bottom"},
    {"nested canvas without its own raycaster receives nothing",
     [](Node& canvas) {
         Node& popup = AddImage(canvas, "Popup", {0, 0}, {500, 500});
         // The canvas goes on Popup itself, so Popup's own image belongs to the nested canvas too
         // and is not hit either.
         popup.AddComponent<Canvas>();
         AddImage(popup, "InPopup", {0, 0}, {100, 100});
     },
     {10, 10},
     "Bottom"},
    {"nested disabled canvas hides its subtree from hits",
     [](Node& canvas) {
         Node& popup = canvas.AddChild("Popup");
         popup.AddComponent<Canvas>().SetEnabled(false);
         // The raycaster is added so that the disabled canvas is the only reason for the miss.
         popup.AddComponent<GraphicRaycaster>();
         AddImage(popup, "InPopup", {0, 0}, {100, 100});
     },
     {10, 10},
     "Bottom"},
    {"raycast target off lets the pointer through",
     [](Node& canvas) {
         AddImage(canvas, "A", {0, 0}, {100, 100}).GetComponent<Image>()->raycastTarget = false;
     },
     {10, 10},
     "Bottom"},
    {"labels let the pointer through by default",
     [](Node& canvas) {
         EngineTest::AddNode(canvas, "Label", RectLayout::At({0, 0}, {100, 100}))
             .AddComponent<Text>("LEVEL 1");
     },
     {10, 10},
     "Bottom"},
    {"inactive node is not hit",
     [](Node& canvas) {
         AddImage(canvas, "A", {0, 0}, {100, 100}).SetActive(false);
     },
     {10, 10},
     "Bottom"},
    {"child of an inactive node is not hit",
     [](Node& canvas) {
         Node& parent = canvas.AddChild("Parent");
         AddImage(parent, "A", {0, 0}, {100, 100});
         parent.SetActive(false);
     },
     {10, 10},
     "Bottom"},
    {"disabled image is not hit",
     [](Node& canvas) {
         AddImage(canvas, "A", {0, 0}, {100, 100}).GetComponent<Image>()->SetEnabled(false);
     },
     {10, 10},
     "Bottom"},
    {"fully transparent image still blocks",
     [](Node& canvas) {
         // The clear colour does not matter, because the image is still enabled and still a
         // raycast target.
         AddImage(canvas, "A", {0, 0}, {100, 100}).GetComponent<Image>()->color = Render::Color::Clear();
     },
     {10, 10},
     "A"},
    {"masked-out part of a child is not hit",
     [](Node& canvas) {
         // The content reaches from 100 to 500, but the mask cuts it to the window's 100..200, and
         // 250 is past that.
         Node& window = AddImage(canvas, "Window", {100, 100}, {100, 100});
         window.AddComponent<Mask>();
         AddImage(window, "Content", {0, 0}, {400, 400});
     },
     {250, 250},
     "Bottom"},
    {"visible part of a masked child is hit",
     [](Node& canvas) {
         Node& window = AddImage(canvas, "Window", {100, 100}, {100, 100});
         window.AddComponent<Mask>();
         AddImage(window, "Content", {0, 0}, {400, 400});
     },
     {150, 150},
     "Content"},
    {"scaled-down node is hit only where it is drawn",
     [](Node& canvas) {
         // Unscaled it would cover 340..740 by 760..1160, which holds the point (350, 800); at
         // half size it does not.
         Node& popup = EngineTest::AddNode(canvas, "Popup", RectLayout::At({0.5f, 0.5f}, {400, 400}));
         popup.AddComponent<Image>();
         popup.transform().SetLocalScale({0.5f, 0.5f, 1});  // about its centre: 440..640 × 860..1060
     },
     {350, 800},
     "Bottom"},
};

class RaycastHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(RaycastHits, TheTopMostTarget) {
    Node& bottom = AddCanvas("BottomCanvas", 0);
    // Added before the case is built, so anything of equal sorting order that the case adds lies
    // above it.
    AddImage(bottom, "Bottom", {0, 0}, {Engine::Screen::kWidth, Engine::Screen::kMinHeight});
    GetParam().build(bottom);

    const Graphic* hit = UIRaycast::TopGraphicAt(GetParam().point);

    EXPECT_EQ(hit ? hit->node().name() : "", GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(UIRaycast, RaycastHits, ::testing::ValuesIn(kHitCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// The answer for a point is kept between raycasts; every kind of change to the UI must show in the
// next one. The scene: a full-screen "Bottom" image on canvas 0, which also holds a canvas of order
// 10 that does not sort on its own with a small image "N"; above them canvas "Top" (order 1) with a
// "Window" holding the images "Under" and, over it, "A"; and a canvas without a raycaster. (50, 50)
// hits "A" before the change.
struct Change {
    const char* name;
    std::function<void()> apply;
    const char* expected;
    // Inside N, Under and A alike, so the expected name tells what is left on top after the
    // change.
    Vec2 point{50, 50};
    friend void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }
};

// Splits the path at the first slash: "Top/Window/A" gives the root Top and the path Window/A
// below it. At least one slash is needed, since without one npos + 1 wraps to 0 and the root would
// be searched for its own name. Both lookups are dereferenced, so the nodes must exist.
Node& Named(const std::string& path) {
    const std::size_t slash = path.find('/');
    Node* root = Scene::Active().FindRoot(path.substr(0, slash));
    return *root->Find(path.substr(slash + 1));
}
RectTransform& RectOf(const std::string& path) {
    return *Named(path).GetComponent<RectTransform>();
}

// When A alone goes, Under is left. When the whole window or its canvas goes, the hit falls to N,
// which lies above Bottom as part of a later child of the same canvas. Neither the window, 300
// wide, nor N reaches (600, 600), so Bottom is hit there.
const Change kChanges[] = {
    {"the pointer moves", [] {}, "Bottom", {600, 600}},
    {"its layout moves it away",
     [] {
         // A now covers 500..700, away from the point.
         RectOf("Top/Window/A").layout.anchoredPosition = {500, 500};
     },
     "Under"},
    {"a node above it shrinks",
     [] {
         // The window shrinks about its top-left corner from 300 to 30, short of the point at 50.
         Named("Top/Window").transform().SetLocalScale({0.1f, 0.1f, 1});
     },
     "N"},
    {"it stops being a raycast target",
     [] { Named("Top/Window/A").GetComponent<Image>()->raycastTarget = false; }, "Under"},
    {"its node is deactivated", [] { Named("Top/Window/A").SetActive(false); }, "Under"},
    {"its image is disabled", [] { Named("Top/Window/A").GetComponent<Image>()->SetEnabled(false); },
     "Under"},
    {"it is destroyed",
     [] {
         Runtime::Destroy(Named("Top/Window/A"));
         Runtime::FlushDestroyed();
     },
     "Under"},
    {"its sibling goes on top", [] { Named("Top/Window/Under").SetAsLastSibling(); }, "Under"},
    {"a new image covers it",
     [] {
         AddImage(Named("Top/Window"), "New", {0, 0}, {100, 100});
     },
     "New"},
    {"it moves to a canvas without a raycaster",
     [] { Named("Top/Window/A").SetParent(Scene::Active().FindRoot("Deaf")); }, "Under"},
    {"a mask above clips it away",
     [] {
         // The size alone would change no hit, because A keeps its own 200 by 200; the mask is
         // what cuts it to 20.
         RectOf("Top/Window").layout.sizeDelta = {20, 20};
         Named("Top/Window").AddComponent<Mask>();
     },
     "N"},
    {"its canvas sorts below the bottom one",
     [] { Scene::Active().FindRoot("Top")->GetComponent<Canvas>()->sortingOrder = -1; }, "N"},
    {"its canvas is disabled",
     [] { Scene::Active().FindRoot("Top")->GetComponent<Canvas>()->SetEnabled(false); }, "N"},
    {"a nested canvas starts sorting on its own",
     [] { Named("BottomCanvas/Nested").GetComponent<Canvas>()->overrideSorting = true; }, "N"},
};

class RaycastAfterChange : public ::testing::TestWithParam<Change> {};

TEST_P(RaycastAfterChange, SeesTheChange) {
    Node& bottom = AddCanvas("BottomCanvas", 0);
    AddImage(bottom, "Bottom", {0, 0}, {Engine::Screen::kWidth, Engine::Screen::kMinHeight});
    Node& nested = EngineTest::AddNode(bottom, "Nested", RectLayout::Stretch());
    // Order 10 has no effect at first, because a nested canvas sorts with its parent until
    // overrideSorting is set. If it counted, N would cover A, whose canvas has order 1.
    nested.AddComponent<Canvas>(10);
    nested.AddComponent<GraphicRaycaster>();
    AddImage(nested, "N", {0, 0}, {100, 100});
    // Window has no image, so it is not hit itself; it carries the layout, scale or mask that a
    // change puts on it.
    Node& window = EngineTest::AddNode(AddCanvas("Top", 1), "Window", RectLayout::At({0, 0}, {300, 300}));
    AddImage(window, "Under", {0, 0}, {300, 300});
    AddImage(window, "A", {0, 0}, {200, 200});
    AddCanvas("Deaf", 5, false);
    // Returns the name as a copy, so the result does not refer to a graphic that the change may
    // destroy.
    const auto hitAt = [](Vec2 point) {
        const Graphic* hit = UIRaycast::TopGraphicAt(point);
        return std::string(hit ? hit->node().name() : "");
    };
    // This raycast also fills the kept answer; without it the second one would have nothing
    // outdated to return.
    ASSERT_EQ(hitAt({50, 50}), "A");

    GetParam().apply();

    EXPECT_EQ(hitAt(GetParam().point), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(UIRaycast, RaycastAfterChange, ::testing::ValuesIn(kChanges), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(UIRaycast, MissesWhenNoCanvasIsThere) {
    EXPECT_EQ(UIRaycast::TopGraphicAt({10, 10}), nullptr);
}

// Scales multiply down the tree. Popup keeps its centre (540, 960) at half size and so starts at
// (440, 860); inner is 200 * 0.5 * 0.5 = 50 wide; child inherits 0.25, so its offset of 100
// becomes 25, giving (465, 885), and its size 25.
TEST(UITraversal, ScreenRectFollowsTheScaleOfEveryAncestor) {
    Node& canvas = AddCanvas("Canvas");
    Node& popup = EngineTest::AddNode(canvas, "Popup", RectLayout::At({0.5f, 0.5f}, {400, 400}));
    popup.transform().SetLocalScale({0.5f, 0.5f, 1});
    Node& inner = AddImage(popup, "Inner", {0, 0}, {200, 200});
    inner.transform().SetLocalScale({0.5f, 0.5f, 1});  // about its top-left pivot
    Node& child = AddImage(inner, "Child", {100, 100}, {100, 100});

    EXPECT_EQ(UITraversal::ScreenRectOf(popup), (Render::Rect{440, 860, 200, 200}));
    EXPECT_EQ(UITraversal::ScreenRectOf(inner), (Render::Rect{440, 860, 50, 50}));
    EXPECT_EQ(UITraversal::ScreenRectOf(child), (Render::Rect{465, 885, 25, 25}));
    // A node without a canvas above it has no place on the screen, hence the empty optional.
    EXPECT_FALSE(UITraversal::ScreenRectOf(Scene::Active().CreateRoot("Loose")).has_value());
}

}  // namespace
