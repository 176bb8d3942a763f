#pragma once

#include "engine/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"
#include "game/skins/SkinRarity.h"
#include "game/ui/UIGrid.h"

namespace Engine {
class Node;
}

namespace Gravlo::Skins {
class SkinsInteractor;
}

namespace Gravlo::UI {

// The skins of one rarity as tiles, in catalogue order, in that rarity's colours, with the count of
// unlocked skins over the whole catalogue. The tiles live only while the list is shown.
class UIWidgetSkinsList final : public Orvex::UI::UIWidget {
public:
    static constexpr const char* SKIN_WIDGET_PREFAB_NAME = "UIWidgetSkin";
    static constexpr const char* SKINS_COUNTER_FORMAT = "{0}/{1}";

    // Authored.
    Engine::Ref<Engine::Node> skinsListContainer;
    Engine::Ref<Engine::UI::Image> topLine;
    Engine::Ref<Engine::UI::Image> backgroundImage;
    Engine::Ref<Engine::UI::Text> skinsCounter;
    Engine::Render::Color topLineColorSimple;
    Engine::Render::Color topLineColorRare;
    Engine::Render::Color topLineColorLegendary;
    Engine::Render::Color backColorSimple;
    Engine::Render::Color backColorRare;
    Engine::Render::Color backColorLegendary;
    // Where the tiles go inside the container.
    UIGrid tilesGrid;

    // Replaces the tiles with one per skin of `rarity`; the worn skin's tile shows its border.
    void FillWithSkinWidgets(Skins::SkinRarity rarity);
    void SetColor(Skins::SkinRarity rarity);

private:
    void OnEnabled() override;
    void OnDisabled() override;

    void SetupSkinsCounter();
    void DestoryAllUISkins();

    Skins::SkinsInteractor* _skinsInteractor = nullptr;
};

}  // namespace Gravlo::UI
