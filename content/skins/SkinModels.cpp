/*
 * Turns a SkinLook into what a skin is shown with: a registered model template, an icon sprite and
 * a UI template that is returned without being registered. Both templates capture the look by
 * value, so the caller's copy may go away, and each build makes a new node tree.
 */
#include "content/skins/SkinModels.h"

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/skins/SkinAppearance.h"
#include "game/skins/SkinInfo.h"
#include "game/skins/SkinLookPainter.h"
#include "game/skins/SkinObject.h"
#include "game/ui/UISkin.h"
#include "game/ui/UISkinGraphic.h"

namespace Gravlo::Content {

void RegisterSkinModel(const std::string& prefabName, const Skins::SkinLook& look) {
    const std::string path = std::string(Skins::SkinInfo::PATH_PREFABS_FOLDER) + "/" + prefabName;
    Engine::Resources::RegisterTemplate(path, [prefabName, look] {
        auto root = std::make_unique<Engine::Node>(prefabName);
        // CheckSkinContent looks for this component on the root itself, so it must not move to a
        // child.
        root->AddComponent<Skins::SkinObject>();
        root->AddComponent<Skins::SkinAppearance>(look);
        return root;
    });
}

Engine::UI::Sprite SkinIcon(const Skins::SkinLook& look) {
    Engine::UI::Sprite icon;
    icon.name = "SkinIcon";
    icon.shape = Engine::UI::SpriteShape::Painted;
    icon.painter = std::make_shared<Skins::SkinLookPainter>(look);
    return icon;
}

std::shared_ptr<const Engine::Template> SkinUIModel(const Skins::SkinLook& look) {
    return std::make_shared<Engine::Template>([look] {
        auto root = std::make_unique<Engine::Node>("UISkin");
        root->AddComponent<Engine::UI::RectTransform>(Engine::UI::RectLayout::Stretch());
        Engine::Node& container = root->AddChild("Container");
        container.AddComponent<Engine::UI::RectTransform>(Engine::UI::RectLayout::Stretch());
        container.AddComponent<UI::UISkinGraphic>(look);
        // The container is a child of this same root, so the pointer stays within the tree that is
        // returned.
        root->AddComponent<UI::UISkin>().container = &container;
        return root;
    });
}

}  // namespace Gravlo::Content
