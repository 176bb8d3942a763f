#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"

namespace Gravlo::Skins {
class Skin;
class SkinsInteractor;
}  // namespace Gravlo::Skins

namespace Gravlo::UI {

// Shows the worn skin's picture on an image (the HUD's skins button), following every change of
// skin. Until a skin is worn the image keeps its authored picture.
class UIWornSkinIcon final : public Engine::Component {
public:
    // Authored.
    Engine::Ref<Engine::UI::Image> icon;

    void Start() override;
    void Update() override;

private:
    Skins::SkinsInteractor* skins_ = nullptr;
    const Skins::Skin* shown_ = nullptr;
};

}  // namespace Gravlo::UI
