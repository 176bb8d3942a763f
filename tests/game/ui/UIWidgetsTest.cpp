/*
 * Checks two small widgets by setting a value and reading back the images they change: a row of
 * three stars and a masked progress bar. Each node tree is built by hand and then given to the
 * active scene, while the tests keep pointers or references into it. Both widgets are also given
 * values outside their range, which must end at the nearest limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Sprites.h"
#include "game/ui/UIWidgetProgressBarMasked.h"
#include "game/ui/UIWidgetStarsResults.h"

using Gravlo::UI::UIWidgetProgressBarMasked;
using Gravlo::UI::UIWidgetStarsResults;

namespace {

class StarRow : public ::testing::Test {
protected:
    void SetUp() override {
        auto root = std::make_unique<Engine::Node>("Row");
        row = &root->AddComponent<UIWidgetStarsResults>();
        row->emptyStarImage = Engine::UI::Sprites::StarEmpty();
        row->fullStarImage = Engine::UI::Sprites::StarFull();
        for (int i = 0; i < 3; ++i)
            row->starsImages.emplace_back(
                &root->AddChild("Star" + std::to_string(i)).AddComponent<Engine::UI::Image>());
        // Moving the unique_ptr hands over ownership but leaves the node where it is, so row stays
        // valid.
        Engine::Scene::Active().AddRoot(std::move(root));
    }
    // Turns the row into text, one character per image: two stars read "**.". A sprite with any
    // other name than "StarFull" counts as empty.
    std::string Pattern() const {
        std::string pattern;
        for (const auto& image : row->starsImages) pattern += image->sprite->name == "StarFull" ? '*' : '.';
        return pattern;
    }
    UIWidgetStarsResults* row = nullptr;
};

TEST_F(StarRow, ShowsTheFirstStarsFullAndTheRestEmptyWhateverCameBefore) {
    struct Case {
        int stars;
        const char* pattern;
    };
    // In sequence: each showing follows the one above it.
    const Case cases[] = {{0, "..."}, {3, "***"}, {1, "*.."}, {2, "**."},
                          {0, "..."}, {5, "***"}, {-1, "..."}};
    // The same row is reused, so going from 3 to 1 proves that stars are also emptied again. A
    // count of 5 fills all three and -1 fills none.
    for (const Case& c : cases) {
        row->Show(c.stars);
        EXPECT_EQ(Pattern(), c.pattern) << c.stars << " stars";
    }
    EXPECT_TRUE(row->isActive());
}

TEST(ProgressBarMasked, ClampsTheValueAndShowsItAsTheFillAmount) {
    auto root = std::make_unique<Engine::Node>("Bar");
    auto& bar = root->AddComponent<UIWidgetProgressBarMasked>();
    Engine::Node& fill = root->AddChild("Fill");
    fill.AddComponent<Engine::UI::Mask>();
    auto& image = fill.AddComponent<Engine::UI::Image>();
    Engine::Scene::Active().AddRoot(std::move(root));
    // The test never sets imgMask, so the widget must have found the image beside the mask by the
    // time its root is in the scene.
    ASSERT_EQ(bar.imgMask.get(), &image) << "an unset image is taken from the first mask below";
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);

    const std::pair<float, float> cases[] = {
        {-0.5f, 0.0f}, {0.25f, 0.25f}, {1.7f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& [given, shown] : cases) {
        bar.SetValue(given);
        EXPECT_FLOAT_EQ(image.fillAmount(), shown) << given;
        EXPECT_FLOAT_EQ(bar.value(), shown) << given;
        EXPECT_FLOAT_EQ(bar.m_value, shown) << given;
    }
}

}  // namespace
