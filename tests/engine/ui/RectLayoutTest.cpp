#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/ui/RectLayout.h"

using Engine::Vec2;
using Engine::Render::Rect;
using Engine::UI::RectLayout;

namespace {

struct Case {
    const char* name;
    RectLayout layout;
    Rect expected;
};

RectLayout Layout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 sizeDelta) {
    return {anchorMin, anchorMax, pivot, position, sizeDelta};
}

// Parent: 1000×2000 at (100, 50).
const Rect kParent{100, 50, 1000, 2000};

const Case kCases[] = {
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

class RectLayoutResolves : public ::testing::TestWithParam<Case> {};

TEST_P(RectLayoutResolves, InsideItsParent) {
    const Case& c = GetParam();
    const Rect rect = c.layout.Resolve(kParent);
    EXPECT_FLOAT_EQ(rect.x, c.expected.x);
    EXPECT_FLOAT_EQ(rect.y, c.expected.y);
    EXPECT_FLOAT_EQ(rect.width, c.expected.width);
    EXPECT_FLOAT_EQ(rect.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(RectLayout, RectLayoutResolves, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
