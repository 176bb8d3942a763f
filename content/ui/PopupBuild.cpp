/*
 * Builds the shared pieces of a popup: its resource path, a full-stretch root, an animator and a
 * centred panel, with or without a dim backdrop. The root comes first, because the other helpers
 * attach to it. AddDimAndPanel goes through AddPanel, so both kinds of popup get the same panel.
 */
#include "content/ui/PopupBuild.h"

#include "content/ui/UIBuild.h"
#include "content/ui/UIPalette.h"
#include "engine/PopupAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Sprites.h"
#include "framework/ui/UIControllerBase.h"

namespace Gravlo::Content::PopupBuild {

using Engine::UI::RectLayout;

std::string ElementPath(const std::string& name) {
    return std::string(Orvex::UI::UIControllerBase::PREFABS_FOLDER) + "/" + name;
}

std::unique_ptr<Engine::Node> PopupRoot(const std::string& name, bool preCached) {
    auto root = std::make_unique<Engine::Node>(name);
    root->SetActive(preCached);
    root->AddComponent<Engine::UI::RectTransform>(RectLayout::Stretch());
    root->AddComponent<Engine::UI::CanvasGroup>();
    return root;
}

Engine::Animator& AddPopupAnimator(Engine::Node& root) {
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.useUnscaledTime = true;
    // The panel goes in by name because the templates add it after the animator; AddPanel must
    // keep naming its node kPanel.
    Engine::PopupAnimation::Install(animator, kPanel);
    return animator;
}

Engine::Node& AddDimAndPanel(Engine::Node& root, Engine::Vec2 size, Engine::Vec2 offset) {
    // Added before the panel, so the panel, a later sibling, lies over the dim.
    UIBuild::AddImage(UIBuild::Rect(root, "Dim", RectLayout::Stretch()),
                      Engine::UI::Sprites::Rect(UIPalette::kDim), true);
    return AddPanel(root, size, offset);
}

Engine::Node& AddPanel(Engine::Node& root, Engine::Vec2 size, Engine::Vec2 offset) {
    Engine::Node& panel = UIBuild::Rect(root, kPanel, RectLayout::At({0.5f, 0.5f}, size, offset));
    panel.AddComponent<Engine::UI::SafeArea>(Engine::UI::SafeArea::Mode::Centre);
    UIBuild::AddImage(panel, Engine::UI::Sprites::Panel(), true);
    return panel;
}

}  // namespace Gravlo::Content::PopupBuild
