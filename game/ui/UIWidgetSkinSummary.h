#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"
#include "framework/ui/UIWidget.h"

namespace Gravlo::Skins {
class Skin;
}

namespace Gravlo::UI {

// Shows one skin's UI model inside a rectangle.
class UIWidgetSkinSummary final : public Orvex::UI::UIWidget {
public:
    // Authored: the rectangle that holds the model.
    Engine::Ref<Engine::Node> uiSkinContainer;

    // Replaces the model in the container; a skin without a UI model leaves the container empty.
    void SetupSkin(const Skins::Skin& skin);

private:
    // Destruction takes effect at the end of the frame.
    void DestoryAllChilds();
};

}  // namespace Gravlo::UI
