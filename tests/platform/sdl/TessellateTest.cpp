/*
 * Checks the triangles that Tessellate produces for a shape, and the mapping that Letterbox makes
 * between the reference frame and an output size. Area adds up the signed areas of a mesh's
 * triangles, so a gap or an overlap changes the sum, while a check on each triangle catches a
 * wrong winding. Small builders feed a table of shapes whose expected areas come from geometry,
 * and further tests look at the outline, the gradient and empty input. A second table gives window
 * sizes with the frame height, scale and offset they must lead to.
 */
#include "platform/sdl/Tessellate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/sdl/Letterbox.h"

namespace {

using Engine::Vec2;
using Engine::Render::Color;
using Engine::Render::Fill;
using Engine::Render::ShapeCommand;
using Engine::Render::ShapeKind;
using Platform::Sdl::Letterbox;
using Platform::Sdl::Mesh;
using Platform::Sdl::Tessellate;

// Half the cross product of the edges from a. It is positive when the corners run clockwise on a
// screen whose y grows downward: (0,0), (1,0), (0,1) gives +0.5, and swapping two corners gives
// -0.5.
float TriangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
}

// Total area of the mesh's triangles with `color`; every triangle must face the same way.
float Area(const Mesh& mesh, std::optional<Color> color = std::nullopt) {
    float total = 0;
    // Written as i + 2 < size because size - 2 would wrap around for an empty mesh.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        // The first corner speaks for the whole triangle, so filtering suits meshes whose
        // triangles each have a single colour.
        if (color && !(a.color == *color)) continue;
        const float area = TriangleArea(a.position, mesh.vertices[mesh.indices[i + 1]].position,
                                        mesh.vertices[mesh.indices[i + 2]].position);
        // The small allowance lets degenerate triangles and rounding through.
        EXPECT_GE(area, -1e-3f) << "triangle " << i / 3 << " is flipped";
        total += area;
    }
    return total;
}

ShapeCommand Shape(ShapeKind kind, Engine::Render::Rect bounds) {
    ShapeCommand shape;
    shape.kind = kind;
    shape.bounds = bounds;
    return shape;
}

// The tolerance is in square units, like the area. Curved shapes need a wide one because straight
// triangle edges only approximate the curve; the straight-edged cases need room for rounding
// alone.
struct AreaCase {
    const char* name;
    ShapeCommand shape;
    float area;
    float tolerance;
};

class TessellateArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(TessellateArea, CoversTheShapeExactlyOnce) {
    Mesh mesh;
    Tessellate(GetParam().shape, mesh);
    EXPECT_NEAR(Area(mesh), GetParam().area, GetParam().tolerance);
}

ShapeCommand RoundedRect() {
    ShapeCommand shape = Shape(ShapeKind::RoundedRect, {10, 20, 200, 100});
    shape.cornerRadius = 24;
    return shape;
}

ShapeCommand Polygon(std::vector<Vec2> points) {
    ShapeCommand shape = Shape(ShapeKind::Polygon, {0, 0, 100, 100});
    shape.points = std::move(points);
    return shape;
}

// Ten points 36° apart around (50, 50), at distances 50 and 20 in turn: i = 0 gives (50, 0) and i
// = 1 about (61.8, 33.8). The minus before the cosine starts it at the top and makes it run
// clockwise on screen, the opposite way to the L in the table.
ShapeCommand Star() {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float radius = i % 2 ? 20.0f : 50.0f;
        points.push_back({50 + std::sin(angle) * radius, 50 - std::cos(angle) * radius});
    }
    return Polygon(points);
}

// 10 triangles, each with sides 50 and 20 at an angle of 36°.
const float kStarArea = 10 * 0.5f * 50 * 20 * std::sin(std::numbers::pi_v<float> / 5);

// The rounded rectangle's four corners together lose (4 - π) · 24², about 494. The L is a 100×100
// square less a 60×60 notch: 10000 - 3600 = 6400.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TessellateArea,
    ::testing::Values(
        AreaCase{"Rect", Shape(ShapeKind::Rect, {10, 20, 300, 50}), 15000, 0.01f},
        AreaCase{"RoundedRect", RoundedRect(), 200 * 100 - (4 - std::numbers::pi_v<float>)*24 * 24, 40},
        AreaCase{"Ellipse", Shape(ShapeKind::Ellipse, {0, 0, 200, 100}), std::numbers::pi_v<float> * 100 * 50,
                 80},
        // An L, given counter-clockwise on screen: not convex, so a fan would be wrong.
        AreaCase{"ConcavePolygon", Polygon({{0, 0}, {0, 100}, {100, 100}, {100, 60}, {40, 60}, {40, 0}}),
                 6400, 0.01f},
        AreaCase{"Star", Star(), kStarArea, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tessellate, PutsTheOutlineBandInsideTheBoundsAroundTheFill) {
    ShapeCommand shape = Shape(ShapeKind::Rect, {0, 0, 100, 50});
    shape.fill = Fill::Solid(Color::FromRgb(0xFF4D5E));
    shape.outlineColor = Color::FromRgb(0x801020);
    shape.outlineThickness = 5;
    Mesh mesh;
    Tessellate(shape, mesh);
    // A band 5 wide on each side leaves 90×40 for the fill, so the outline has 5000 - 3600 = 1400.
    // The two colours must differ for Area to tell them apart.
    EXPECT_NEAR(Area(mesh, shape.outlineColor), 100 * 50 - 90 * 40, 0.01f);
    EXPECT_NEAR(Area(mesh, shape.fill.top), 90 * 40, 0.01f);
    // An outline centred on the edge would reach x = -2.5 and fail here.
    for (const auto& vertex : mesh.vertices) {
        EXPECT_GE(vertex.position.x, 0);
        EXPECT_LE(vertex.position.x, 100);
    }
}

TEST(Tessellate, GivesAGradientItsColoursAtTheTopAndBottom) {
    ShapeCommand shape = Shape(ShapeKind::Ellipse, {0, 100, 50, 200});
    shape.fill = Fill::Vertical(Color::FromRgb(0x141A3A), Color::FromRgb(0x3A2A6B));
    Mesh mesh;
    Tessellate(shape, mesh);
    for (const auto& vertex : mesh.vertices) {
        // The bounds run from y = 100 to y = 300, so a vertex at y = 200 has t = 0.5 and must be
        // halfway between the two colours.
        const float t = (vertex.position.y - 100) / 200;
        const Color expected = Color::Lerp(shape.fill.top, shape.fill.bottom, t);
        EXPECT_NEAR(vertex.color.r, expected.r, 1e-4f);
        EXPECT_NEAR(vertex.color.b, expected.b, 1e-4f);
    }
}

// A rectangle without width and a polygon of two points enclose no area. Both go into one mesh, so
// the single check at the end covers them.
TEST(Tessellate, DrawsNothingForAnEmptyShape) {
    Mesh mesh;
    Tessellate(Shape(ShapeKind::Rect, {5, 5, 0, 10}), mesh);
    Tessellate(Polygon({{0, 0}, {1, 1}}), mesh);
    EXPECT_TRUE(mesh.empty());
}

struct FitCase {
    int width, height;
    float frameHeight;
    float scale;
    Vec2 offset;
};

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, CentresTheReferenceFrameAndMapsBothWays) {
    const FitCase& c = GetParam();
    const Letterbox box(c.width, c.height);
    EXPECT_FLOAT_EQ(box.frameHeight(), c.frameHeight);
    EXPECT_FLOAT_EQ(box.scale(), c.scale);
    EXPECT_NEAR(box.offset().x, c.offset.x, 1e-3f);
    EXPECT_NEAR(box.offset().y, c.offset.y, 1e-3f);
    // The frame's bottom right corner shows that scaling comes before the shift: at 1000×960 it
    // lands on x = 230 + 1080 · 0.5 = 770.
    const Vec2 corner = box.ToOutput({1080, c.frameHeight});
    EXPECT_NEAR(corner.x, c.offset.x + 1080 * c.scale, 1e-3f);
    EXPECT_NEAR(corner.y, c.offset.y + c.frameHeight * c.scale, 1e-3f);
    const Vec2 back = box.ToReference(box.ToOutput({300, 1500}));
    EXPECT_NEAR(back.x, 300, 1e-2f);
    EXPECT_NEAR(back.y, 1500, 1e-2f);
}

// At 1000×960 the height sets the scale, 960 / 1920 = 0.5; the frame is then 540 wide and the
// remaining 460 is split into 230 on each side. At 540×1400 the width sets it, but the frame stops
// at 2520, which fills 1260 pixels and leaves 70 above and below.
INSTANTIATE_TEST_SUITE_P(
    Letterbox, LetterboxFit,
    ::testing::Values(FitCase{540, 960, 1920, 0.5f, {0, 0}},      // the default window
                      FitCase{1080, 1920, 1920, 1.0f, {0, 0}},    // the same on high DPI
                      FitCase{1000, 960, 1920, 0.5f, {230, 0}},   // wide: bars left and right
                      FitCase{1080, 2340, 2340, 1.0f, {0, 0}},    // 19.5:9: filled, no bars
                      FitCase{540, 1200, 2400, 0.5f, {0, 0}},     // 20:9 at half scale
                      FitCase{540, 1400, 2520, 0.5f, {0, 70}}));  // taller than 9:21: bars above and below

}  // namespace
