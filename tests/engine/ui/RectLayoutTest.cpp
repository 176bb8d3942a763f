/*
 * Checks the arithmetic that places a UI rectangle inside its parent, and the component that keeps
 * nodes within the safe area of the screen. The layout cases are plain data resolved against one
 * fixed parent. The safe-area test builds real nodes, reads their screen rectangles, then changes
 * the screen and ticks once to see them follow.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UITraversal.h"
#include "tests/engine/ui/UIScene.h"

using Engine::Vec2;
using Engine::Render::Rect;
using Engine::UI::RectLayout;

namespace {

struct LayoutCase {
    const char* name;
    RectLayout layout;
    Rect expected;
};

RectLayout Layout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 sizeDelta) {
    return {anchorMin, anchorMax, pivot, position, sizeDelta};
}

// Parent: 1000×2000 at (100, 50).
const Rect kParent{100, 50, 1000, 2000};

// The size is the anchor span times the parent's size, plus sizeDelta. The pivot point lies
// between the anchors at the pivot's fraction, shifted by the position, and the corner is pivot
// times size before it. For the horizontal stretch: width 1000 - 100 = 900, pivot point x 100 +
// 0.5 * 1000 = 600, left edge 600 - 0.5 * 900 = 150.
const LayoutCase kLayoutCases[] = {
    {"centred by default", RectLayout{}, {550, 1000, 100, 100}},
    {"top-left anchor and pivot", Layout({0, 0}, {0, 0}, {0, 0}, {10, 20}, {300, 40}), {110, 70, 300, 40}},
    {"bottom-right anchor, pivot at its own bottom-right",
     Layout({1, 1}, {1, 1}, {1, 1}, {-10, -20}, {300, 40}),
     {790, 1990, 300, 40}},
    {"positive y moves down",
     Layout({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {200, 50}),
     {500, 150, 200, 50}},
    {"stretch fills the parent", RectLayout::Stretch(), kParent},
    {"stretch with margins", RectLayout::Stretch(10, 20, 30, 40), {110, 70, 960, 1940}},
    {"horizontal stretch, fixed height at the top",
     Layout({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-100, 80}),
     {150, 50, 900, 80}},
    {"pivot interpolates the stretched anchors",
     Layout({0, 0}, {1, 1}, {0, 0}, {5, 5}, {0, 0}),
     {105, 55, 1000, 2000}},
    {"At puts the pivot on the anchor",
     RectLayout::At({0.5f, 1}, {200, 100}, {0, -30}),
     {500, 1920, 200, 100}},
};

class RectLayoutResolves : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutResolves, InsideItsParent) {
    const LayoutCase& c = GetParam();
    const Rect rect = c.layout.Resolve(kParent);
    EXPECT_FLOAT_EQ(rect.x, c.expected.x);
    EXPECT_FLOAT_EQ(rect.y, c.expected.y);
    EXPECT_FLOAT_EQ(rect.width, c.expected.width);
    EXPECT_FLOAT_EQ(rect.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(RectLayout, RectLayoutResolves, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "stretch with margins" becomes stretch_with_margins. Two case names
                             // must not become equal this way.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A HUD kept to the safe area and a popup's panel centred on it, on a tall phone with a notch.
TEST(SafeArea, KeepsAFilledNodeAndACentredOneClearOfTheUnsafeEdges) {
    using Engine::UI::SafeArea;
    // The insets take 132 off the top and 60 off the bottom, which leaves 132..2280 with its
    // middle at 1206.
    Engine::Screen::Set(2340, {132, 0, 60, 0});
    Engine::Node& canvas = EngineTest::AddCanvas("Canvas");
    Engine::Node& hud = EngineTest::AddNode(canvas, "Hud", RectLayout::Stretch());
    hud.AddComponent<SafeArea>();
    Engine::Node& counter = EngineTest::AddNode(hud, "Counter", RectLayout::At({0, 0}, {200, 100}, {40, 50}));
    Engine::Node& popup = EngineTest::AddNode(canvas, "Popup", RectLayout::Stretch());
    Engine::Node& panel =
        EngineTest::AddNode(popup, "Panel", RectLayout::At({0.5f, 0.5f}, {800, 1000}, {0, 40}));
    panel.AddComponent<SafeArea>(SafeArea::Mode::Centre);

    using Engine::UI::UITraversal;
    // No frame has run since the components were added, so these rectangles must already be right.
    EXPECT_EQ(*UITraversal::ScreenRectOf(hud), Engine::Screen::safeArea());
    EXPECT_EQ(*UITraversal::ScreenRectOf(counter), (Rect{40, 182, 200, 100}));
    EXPECT_EQ(*UITraversal::ScreenRectOf(popup), Engine::Screen::rect()) << "the backdrop covers everything";
    // Centred on the screen it would be 710..1710 down; on the safe area 36 lower, its offset kept.
    EXPECT_EQ(*UITraversal::ScreenRectOf(panel), (Rect{140, 746, 800, 1000}));

    // A rotation hands the notch to the side: the next frame follows.
    Engine::Screen::Set(1920, {0, 0, 0, 100});
    Engine::Runtime::Tick(0.02f);
    EXPECT_EQ(*UITraversal::ScreenRectOf(hud), (Rect{100, 0, 980, 1920}));
    // The safe area is now 100..1080 across with its middle at 590, so x is 590 - 400 = 190; y is
    // 960 + 40 - 500 = 500.
    EXPECT_EQ(*UITraversal::ScreenRectOf(panel), (Rect{190, 500, 800, 1000}));
}

}  // namespace
