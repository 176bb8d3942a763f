#pragma once

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIPopupAnim.h"
#include "game/skins/SkinRarity.h"
#include "game/ui/UIWidgetSkinsList.h"

namespace Gravlo::UI {

// The skin catalogue by rarity: three rarity tabs over the list of tiles. It opens on Simple.
class UIPopupSkins final : public Orvex::UI::UIPopupAnim {
public:
    // Authored.
    Engine::Ref<Engine::UI::Button> simpleRarityBtn;
    Engine::Ref<Engine::UI::Button> rareRarityBtn;
    Engine::Ref<Engine::UI::Button> legendaryRarityBtn;
    Engine::Ref<UIWidgetSkinsList> skinsListWidget;
    // Tint of the tabs that are not chosen, so the player sees which rarity is listed, and the colours
    // of the tabs' labels, so they read on the chosen tab's bright fill and on the others' dim one.
    Engine::Render::Color idleTabTint = Engine::Render::Color::White();
    Engine::Render::Color chosenTabLabel = Engine::Render::Color::White();
    Engine::Render::Color idleTabLabel = Engine::Render::Color::White();

    // The rarity the list shows.
    Skins::SkinRarity shownRarity() const { return shownRarity_; }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    void OnSimpleRarityBtnClick();
    void OnRareRarityBtnClick();
    void OnLegendaryRarityBtnClick();
    void ShowRarity(Skins::SkinRarity rarity);
    void MarkChosenTab();

    Skins::SkinRarity shownRarity_ = Skins::SkinRarity::Simple;
};

}  // namespace Gravlo::UI
