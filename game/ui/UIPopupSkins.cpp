/*
 * Switches the skin list between three rarities and paints the tabs to match. The tab handlers all
 * lead to ShowRarity, which records the choice in shownRarity_, repaints the tabs and refills the
 * list. OnEnabled resets the choice to Simple at each showing, and OnDisabled detaches the
 * handlers.
 */
#include "game/ui/UIPopupSkins.h"

#include <utility>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIExtentions.h"

namespace Gravlo::UI {

using Orvex::Architecture::Extentions::UIExtentions;
using Skins::SkinRarity;

void UIPopupSkins::OnEnabled() {
    if (simpleRarityBtn)
        UIExtentions::AddListener(*simpleRarityBtn, this, &UIPopupSkins::OnSimpleRarityBtnClick);
    if (rareRarityBtn) UIExtentions::AddListener(*rareRarityBtn, this, &UIPopupSkins::OnRareRarityBtnClick);
    if (legendaryRarityBtn)
        UIExtentions::AddListener(*legendaryRarityBtn, this, &UIPopupSkins::OnLegendaryRarityBtnClick);
    // The list opens on Simple by itself each time it is shown.
    shownRarity_ = SkinRarity::Simple;
    // Marks the tabs without going through ShowRarity, which would fill the list a second time.
    MarkChosenTab();
}

// Mirrors OnEnabled, so that a popup shown again has one handler per tab and fills the list once
// per tap.
void UIPopupSkins::OnDisabled() {
    if (simpleRarityBtn)
        UIExtentions::RemoveListener(*simpleRarityBtn, this, &UIPopupSkins::OnSimpleRarityBtnClick);
    if (rareRarityBtn)
        UIExtentions::RemoveListener(*rareRarityBtn, this, &UIPopupSkins::OnRareRarityBtnClick);
    if (legendaryRarityBtn)
        UIExtentions::RemoveListener(*legendaryRarityBtn, this, &UIPopupSkins::OnLegendaryRarityBtnClick);
}

void UIPopupSkins::OnSimpleRarityBtnClick() {
    ShowRarity(SkinRarity::Simple);
}
void UIPopupSkins::OnRareRarityBtnClick() {
    ShowRarity(SkinRarity::Rare);
}
void UIPopupSkins::OnLegendaryRarityBtnClick() {
    ShowRarity(SkinRarity::Legendary);
}

// The rarity is stored first because MarkChosenTab reads it from shownRarity_.
void UIPopupSkins::ShowRarity(SkinRarity rarity) {
    shownRarity_ = rarity;
    MarkChosenTab();
    if (UIWidgetSkinsList* list = skinsListWidget.get()) {
        list->SetColor(rarity);
        list->FillWithSkinWidgets(rarity);
    }
}

// Repaints all the tabs each time, so the one chosen before loses its look without having to be
// remembered.
void UIPopupSkins::MarkChosenTab() {
    const std::pair<Engine::UI::Button*, SkinRarity> tabs[] = {
        {simpleRarityBtn.get(), SkinRarity::Simple},
        {rareRarityBtn.get(), SkinRarity::Rare},
        {legendaryRarityBtn.get(), SkinRarity::Legendary}};
    for (const auto& [tab, rarity] : tabs) {
        if (!tab) continue;
        const bool chosen = rarity == shownRarity_;
        if (auto* image = tab->node().GetComponent<Engine::UI::Image>())
            image->color = chosen ? Engine::Render::Color::White() : idleTabTint;
        // Inactive ones too: while the popup is being activated its labels are not active yet.
        if (auto* label = tab->node().GetComponentInChildren<Engine::UI::Text>(true)) {
            label->color = chosen ? chosenTabLabel : idleTabLabel;
            // The shadow follows the label's colour, not the choice: a label that is exactly white
            // gets one, whichever tab it is on.
            label->shadow = label->color == Engine::Render::Color::White();
        }
    }
}

}  // namespace Gravlo::UI
