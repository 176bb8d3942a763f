#pragma once

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "framework/ui/Layer.h"

// The frame every popup template shares.
namespace Gravlo::Content::PopupBuild {

// "UIElements/<name>".
std::string ElementPath(const std::string& name);

// Every popup's panel is the root's child of this name.
inline constexpr const char* kPanel = "Panel";

// A full-screen root that fades with its animator, over which the panel pops in. A pre-cached popup
// is stored active, so its creation step makes its canvas when the interface caches it; any other is
// stored inactive, so its first Show runs every hook and attaches its close buttons.
std::unique_ptr<Engine::Node> PopupRoot(const std::string& name, bool preCached);
// The standard in and out on real time, so a slowed or paused game still gets its popups. The panel
// pops in over a backdrop that dims the whole screen from the first frame.
Engine::Animator& AddPopupAnimator(Engine::Node& root);

// The popup component on the root, on the popup layer, hidden by its animator.
template <class Popup>
Popup& AddAnimatedPopup(Engine::Node& root, bool preCached) {
    Engine::Animator& animator = AddPopupAnimator(root);
    auto& popup = root.AddComponent<Popup>();
    popup.SetLayer(Orvex::UI::Layer::Popup);
    popup.preCached = preCached;
    popup.animator = &animator;
    return popup;
}

// A dim backdrop that keeps taps from the game and from the popups below, and a centred panel.
Engine::Node& AddDimAndPanel(Engine::Node& root, Engine::Vec2 size, Engine::Vec2 offset = {});
// The panel alone, centred on the screen's safe area, for a popup with a backdrop of its own.
Engine::Node& AddPanel(Engine::Node& root, Engine::Vec2 size, Engine::Vec2 offset = {});

}  // namespace Gravlo::Content::PopupBuild
