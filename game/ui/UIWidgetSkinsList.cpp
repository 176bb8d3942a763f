/*
 * Builds one tile per skin of a chosen rarity and tints the panel to match. Enabling the widget
 * starts with the Simple rarity, and disabling it destroys the tiles. FillWithSkinWidgets and
 * SetColor do not call each other, so a change of rarity needs both. The counter is written on
 * enabling only.
 */
#include "game/ui/UIWidgetSkinsList.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsInteractor.h"
#include "game/ui/UIWidgetSkin.h"

namespace Gravlo::UI {

using Skins::SkinRarity;

namespace {

// Replaces the first occurrence only, and returns the text unchanged when the placeholder is
// absent.
std::string Replace(std::string text, const std::string& placeholder, const std::string& value) {
    const std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

void UIWidgetSkinsList::OnEnabled() {
    FillWithSkinWidgets(SkinRarity::Simple);
    SetColor(SkinRarity::Simple);
    SetupSkinsCounter();
}

void UIWidgetSkinsList::OnDisabled() {
    if (skinsListContainer && skinsListContainer->childCount() > 0) DestoryAllUISkins();
}

void UIWidgetSkinsList::FillWithSkinWidgets(SkinRarity rarity) {
    // Done before any new tile is placed, since the loop takes every child in the container. The
    // old tiles remain beside the new ones until the end of the frame.
    DestoryAllUISkins();
    _skinsInteractor = GetInteractor<Skins::SkinsInteractor>();
    Engine::Node* container = skinsListContainer.get();
    if (!container) return;

    const auto tileTemplate = Engine::Resources::Load<Engine::Template>(SKIN_WIDGET_PREFAB_NAME);
    // Counts matching skins only, so the grid has no gaps: if the second and fifth skins match,
    // they take cells 0 and 1.
    std::size_t placed = 0;
    for (Skins::Skin* skin : _skinsInteractor->GetSkinsList()) {
        if (skin->info().rarity() != rarity) continue;
        // Checked before it joins the list, so a wrong template fails without waking anything.
        std::unique_ptr<Engine::Node> built = tileTemplate->Build();
        auto* tile = built->GetComponent<UIWidgetSkin>();
        if (!tile)
            throw std::runtime_error(std::string("Template ") + SKIN_WIDGET_PREFAB_NAME +
                                     " has no UIWidgetSkin on its root");
        built->SetName("Skin_" + skin->info().id());
        if (auto* rect = built->GetComponent<Engine::UI::RectTransform>())
            rect->layout = tilesGrid.CellAt(placed);
        // The container's tree takes over the node here; built is empty afterwards, and the tile
        // is reached through the raw pointer fetched earlier.
        Engine::Place(std::move(built), container);
        ++placed;
        tile->Initialize(*skin);
        if (skin == _skinsInteractor->selectedSkin()) tile->ShowBorder();
    }
    Engine::Resources::UnloadUnusedAssets();
}

void UIWidgetSkinsList::SetColor(SkinRarity rarity) {
    // The Simple colours double as the fallback for a rarity that neither branch below names.
    Engine::Render::Color line = topLineColorSimple;
    Engine::Render::Color back = backColorSimple;
    if (rarity == SkinRarity::Rare) {
        line = topLineColorRare;
        back = backColorRare;
    } else if (rarity == SkinRarity::Legendary) {
        line = topLineColorLegendary;
        back = backColorLegendary;
    }
    if (topLine) topLine->color = line;
    if (backgroundImage) backgroundImage->color = back;
    if (skinsCounter) skinsCounter->color = line;
}

// Over the whole catalogue, whatever rarity is shown.
void UIWidgetSkinsList::SetupSkinsCounter() {
    if (!skinsCounter) return;
    auto* skins = GetInteractor<Skins::SkinsInteractor>();
    // The inner call fills {0} first: with 3 of 20 unlocked the text goes from "3/{1}" to "3/20".
    skinsCounter->text =
        Replace(Replace(SKINS_COUNTER_FORMAT, "{0}", std::to_string(skins->GetUnlockedSkinsCount())), "{1}",
                std::to_string(skins->GetSkinsCount()));
}

void UIWidgetSkinsList::DestoryAllUISkins() {
    Engine::Node* container = skinsListContainer.get();
    if (!container) return;
    for (std::size_t i = 0; i < container->childCount(); ++i) Engine::Runtime::Destroy(container->child(i));
}

}  // namespace Gravlo::UI
