#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/UIWidget.h"

namespace Engine {
class Node;
}

namespace Gravlo::Skins {
class Skin;
class SkinsInteractor;
}  // namespace Gravlo::Skins

namespace Gravlo::UI {

// One tile of the skins list: the skin's icon in its rarity's colours, a lock over a locked skin and
// a border around the skin the ball wears. Tapping an unlocked skin that is not worn puts it on.
class UIWidgetSkin final : public Orvex::UI::UIWidget {
public:
    // Authored.
    Engine::Ref<Engine::Node> borderImageContainer;  // carries the border image; active on the worn skin only
    Engine::Ref<Engine::UI::Image> skinImage;
    Engine::Ref<Engine::UI::Image> lockedSkinImage;  // stored inactive
    Engine::Ref<Engine::UI::Image> markImage;
    Engine::Ref<Engine::UI::Button> button;
    Engine::UI::Sprite skinBorderSimple;
    Engine::UI::Sprite skinBorderRare;
    Engine::UI::Sprite skinBorderLegendary;
    Engine::Render::Color backColorSimple;
    Engine::Render::Color backColorRare;
    Engine::Render::Color backColorLegendary;
    Engine::Render::Color markColorSimple;
    Engine::Render::Color markColorRare;
    Engine::Render::Color markColorLegendary;

    // Shows `skin`; called once, right after the tile is made.
    void Initialize(Skins::Skin& skin);
    void ShowBorder();

    Skins::Skin* attachedSkin() const { return _attachedSkin; }

private:
    void OnEnabled() override;
    void OnDisabled() override;

    void SetupImage(const Engine::UI::Sprite* sprite);
    void SetupColor();
    void SetSimpleColor();
    void SetRareColor();
    void SetLegendaryColor();
    void SetColors(Engine::Render::Color mark, Engine::Render::Color back, const Engine::UI::Sprite& border);
    void HideBorder();
    void onButtonSkinClick();
    void OnNewSkinSelected(Engine::Object* sender);
    bool isBorderShown() const;

    Skins::Skin* _attachedSkin = nullptr;
    Skins::SkinsInteractor* _skinsInteractor = nullptr;
};

}  // namespace Gravlo::UI
