/*
 * Shows one skin as a tile and turns a tap on it into a selection. Enabling attaches the tap
 * listener and subscribes to the interactor's selection event, while Initialize binds the skin and
 * dresses the tile by its rarity. The tap handler doesn't touch the borders: it selects the skin
 * with this tile as the sender, and the subscribed tiles settle their own borders in
 * OnNewSkinSelected.
 */
#include "game/ui/UIWidgetSkin.h"

#include "app/Audio.h"
#include "engine/Node.h"
#include "framework/ui/ComponentExtensions.h"
#include "framework/ui/UIExtentions.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsInteractor.h"

namespace Gravlo::UI {

using Orvex::Architecture::Extentions::UIExtentions;
using Orvex::UI::ComponentExtensions;
using Skins::SkinRarity;

void UIWidgetSkin::OnEnabled() {
    if (button) UIExtentions::AddListener(*button, this, &UIWidgetSkin::onButtonSkinClick);
    _skinsInteractor = GetInteractor<Skins::SkinsInteractor>();
    _skinsInteractor->OnNewSkinSelectedEvent.Subscribe(this, &UIWidgetSkin::OnNewSkinSelected);
}

void UIWidgetSkin::OnDisabled() {
    if (button) UIExtentions::RemoveListener(*button, this, &UIWidgetSkin::onButtonSkinClick);
    if (_skinsInteractor)
        _skinsInteractor->OnNewSkinSelectedEvent.Unsubscribe(this, &UIWidgetSkin::OnNewSkinSelected);
}

void UIWidgetSkin::Initialize(Skins::Skin& skin) {
    // Bound first because SetupColor reads the rarity through it.
    _attachedSkin = &skin;
    const auto& icon = skin.info().skinIcon();
    SetupImage(icon ? &*icon : nullptr);
    SetupColor();
    // The lock is only ever switched on here, which relies on it being stored inactive. The border
    // isn't set either, so the caller has to use ShowBorder for the worn skin.
    if (!skin.state().isUnlocked && lockedSkinImage) ComponentExtensions::Activate(*lockedSkinImage);
}

// A skin authored without an icon keeps the tile's placeholder picture.
void UIWidgetSkin::SetupImage(const Engine::UI::Sprite* sprite) {
    if (skinImage && sprite) skinImage->sprite = *sprite;
}

void UIWidgetSkin::SetupColor() {
    switch (_attachedSkin->info().rarity()) {
        case SkinRarity::Simple:
            SetSimpleColor();
            break;
        case SkinRarity::Rare:
            SetRareColor();
            break;
        case SkinRarity::Legendary:
            SetLegendaryColor();
            break;
    }
}

void UIWidgetSkin::SetSimpleColor() {
    SetColors(markColorSimple, backColorSimple, skinBorderSimple);
}
void UIWidgetSkin::SetRareColor() {
    SetColors(markColorRare, backColorRare, skinBorderRare);
}
void UIWidgetSkin::SetLegendaryColor() {
    SetColors(markColorLegendary, backColorLegendary, skinBorderLegendary);
}

void UIWidgetSkin::SetColors(Engine::Render::Color mark, Engine::Render::Color back,
                             const Engine::UI::Sprite& border) {
    if (markImage) markImage->color = mark;
    // The back colour tints the lock picture, so it is seen only on a locked skin.
    if (lockedSkinImage) lockedSkinImage->color = back;
    // The sprite is set even while the container is inactive, so showing the border later takes
    // nothing more than activating the node.
    if (Engine::Node* container = borderImageContainer.get())
        if (auto* image = container->GetComponent<Engine::UI::Image>()) image->sprite = border;
}

void UIWidgetSkin::ShowBorder() {
    if (Engine::Node* container = borderImageContainer.get()) container->SetActive(true);
}

void UIWidgetSkin::HideBorder() {
    if (Engine::Node* container = borderImageContainer.get()) container->SetActive(false);
}

// Without a container the border counts as hidden, and ShowBorder and HideBorder do nothing.
bool UIWidgetSkin::isBorderShown() const {
    const Engine::Node* container = borderImageContainer.get();
    return container && container->activeSelf();
}

// Locked skins and the worn one answer no tap, not even with the click.
void UIWidgetSkin::onButtonSkinClick() {
    // The lock state is read at each tap, so a skin unlocked after Initialize can be chosen from
    // the same tile.
    if (!_attachedSkin || !_attachedSkin->state().isUnlocked) return;
    if (_skinsInteractor->selectedSkin() == _attachedSkin) return;
    App::Audio::PlayClick();
    _skinsInteractor->SelectSkin(this, *_attachedSkin);
}

// Only selections made by a tile move the borders; others (the summary popup) leave them to the next
// filling of the list.
void UIWidgetSkin::OnNewSkinSelected(Engine::Object* sender) {
    const auto* tile = dynamic_cast<const UIWidgetSkin*>(sender);
    if (!tile) return;
    // If A is worn and B is tapped, B's tile matches the sender's skin and shows its border, A's
    // tile differs and hides its own, and the other tiles have nothing to change.
    if (tile->_attachedSkin == _attachedSkin) {
        if (!isBorderShown()) ShowBorder();
    } else if (isBorderShown()) {
        HideBorder();
    }
}

}  // namespace Gravlo::UI
