/*
 * Checks how the size of a display is mapped to a frame with a fixed width of 1080 and a height
 * limited to 1920 to 2520, and how bad platform values are corrected. The static screen state also
 * feeds the safe area and the top-level canvas, and a runtime reset restores its defaults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"

using Engine::Screen;

namespace {

struct ShapeCase {
    const char* what;
    float width, height;
    float frameHeight;
};

class ScreenShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ScreenShapes, GiveTheFrameTheirHeightBetween9By16And9By21) {
    const ShapeCase& c = GetParam();
    EXPECT_FLOAT_EQ(Screen::HeightFor(c.width, c.height), c.frameHeight) << c.what;
}

// The height is 1080 * height / width, then limited. For 360 by 800 this gives 2400. For 540 by
// 1400 it gives 2800, cut to 2520, and landscape gives 607.5, raised to 1920.
INSTANTIATE_TEST_SUITE_P(
    Screen, ScreenShapes,
    ::testing::Values(ShapeCase{"9:16", 1080, 1920, 1920}, ShapeCase{"9:16 at half scale", 540, 960, 1920},
                      ShapeCase{"19.5:9", 1080, 2340, 2340}, ShapeCase{"20:9", 1080, 2400, 2400},
                      ShapeCase{"360×800 CSS", 360, 800, 2400}, ShapeCase{"landscape", 1920, 1080, 1920},
                      ShapeCase{"a square", 800, 800, 1920}, ShapeCase{"taller than 9:21", 540, 1400, 2520},
                      ShapeCase{"no size yet", 0, 0, 1920}));

TEST(Screen, KeepsItsFrameAndSafeAreaSaneWhateverThePlatformReports) {
    Screen::Set(2340, {120, 0, 60, 0});
    EXPECT_EQ(Screen::rect(), (Engine::Render::Rect{0, 0, 1080, 2340}));
    // The insets of 120 and 60 leave 2340 - 180 = 2160 of the height.
    EXPECT_EQ(Screen::safeArea(), (Engine::Render::Rect{0, 120, 1080, 2160}));
    EXPECT_EQ(Engine::UI::Canvas::ReferenceRect(), Screen::rect()) << "a top-level canvas fills the screen";

    const float nan = std::numeric_limits<float>::quiet_NaN();
    Screen::Set(nan, {-5, nan, 5000, 30});
    EXPECT_FLOAT_EQ(Screen::height(), 1920);
    // Negative and NaN insets become 0, 5000 is cut to 1920 / 4 = 480, and 30 is kept.
    EXPECT_EQ(Screen::insets(), (Screen::Insets{0, 0, 480, 30})) << "no inset takes more than a quarter";
    Screen::Set(9000);
    EXPECT_FLOAT_EQ(Screen::height(), Screen::kMaxHeight);

    Engine::Runtime::Reset();
    EXPECT_FLOAT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::insets(), Screen::Insets{});
}

}  // namespace
