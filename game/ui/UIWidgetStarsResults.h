#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/UIWidget.h"

namespace Gravlo::UI {

// A row of star images: the first n show the full star, the rest the empty one.
class UIWidgetStarsResults final : public Orvex::UI::UIWidget {
public:
    // Authored, in display order.
    std::vector<Engine::Ref<Engine::UI::Image>> starsImages;
    Engine::UI::Sprite emptyStarImage;
    Engine::UI::Sprite fullStarImage;

    using UIWidget::Show;
    // Shows the row with `starsCount` full stars; more stars than images fill the row.
    void Show(int starsCount);

private:
    void Setup(int starsCount);
    void Reset();
    void Activate(Engine::UI::Image& image) const;
    void Deactivate(Engine::UI::Image& image) const;
};

}  // namespace Gravlo::UI
