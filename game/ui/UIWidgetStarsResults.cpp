/*
 * Draws a star count by emptying the whole row and then filling it from the front, so a lower
 * count leaves no stars from a higher one.
 */
#include "game/ui/UIWidgetStarsResults.h"

#include <algorithm>

namespace Gravlo::UI {

void UIWidgetStarsResults::Show(int starsCount) {
    Show();
    Setup(starsCount);
}

void UIWidgetStarsResults::Setup(int starsCount) {
    Reset();
    // With three images, 5 becomes 3 and -1 becomes 0. A null image still uses up its place.
    const int shown = std::clamp(starsCount, 0, static_cast<int>(starsImages.size()));
    for (int i = 0; i < shown; ++i)
        if (Engine::UI::Image* image = starsImages[static_cast<std::size_t>(i)].get()) Activate(*image);
}

void UIWidgetStarsResults::Reset() {
    for (const auto& image : starsImages)
        if (image) Deactivate(*image);
}

void UIWidgetStarsResults::Activate(Engine::UI::Image& image) const {
    image.sprite = fullStarImage;
}

void UIWidgetStarsResults::Deactivate(Engine::UI::Image& image) const {
    image.sprite = emptyStarImage;
}

}  // namespace Gravlo::UI
