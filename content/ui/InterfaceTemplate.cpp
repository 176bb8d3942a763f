/*
 * Builds the root of the user interface: a camera node, a canvas and three layer nodes under it,
 * all wired into one UIControllerBase. Screens and popups are not made here; the controller is
 * told the type of the first screen and given the layers to work with.
 */
#include "content/ui/InterfaceTemplate.h"

#include <utility>

#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIControllerBase.h"
#include "framework/ui/UILayer.h"
#include "game/ui/UIScreenGameplay.h"

namespace Gravlo::Content {

namespace {

using Orvex::UI::Layer;

constexpr const char* kInterfacePath = "[INTERFACE]";

// Layers draw in the order of their values: screens, then popups, then effects.
Orvex::UI::UILayer& AddLayer(Engine::Node& canvasNode, const char* name, Layer layer) {
    Engine::Node& node = canvasNode.AddChild(name);
    node.AddComponent<Engine::UI::RectTransform>(Engine::UI::RectLayout::Stretch());
    // Multiplying by 10 leaves nine free sorting orders between neighbouring layer values.
    node.AddComponent<Engine::UI::Canvas>(static_cast<int>(layer) * 10, true);
    node.AddComponent<Engine::UI::GraphicRaycaster>();
    return node.AddComponent<Orvex::UI::UILayer>(layer);
}

std::unique_ptr<Engine::Node> BuildInterface() {
    auto root = std::make_unique<Engine::Node>(kInterfacePath);
    auto& controller = root->AddComponent<Orvex::UI::UIControllerBase>();
    controller.m_uiCamera = &root->AddChild("UICamera");

    Engine::Node& canvasNode = root->AddChild("UICanvas");
    canvasNode.AddComponent<Engine::UI::RectTransform>(Engine::UI::RectLayout::Stretch());
    controller.m_uiCanvas = &canvasNode.AddComponent<Engine::UI::Canvas>();
    // The layers are created and listed from back to front, all under the one canvas node, which
    // must exist first.
    controller.m_layers = {&AddLayer(canvasNode, "LayerScreen", Layer::Screen),
                           &AddLayer(canvasNode, "LayerPopup", Layer::Popup),
                           &AddLayer(canvasNode, "LayerFX", Layer::FX)};
    // Only the type is stored, so registering this template does not build the gameplay screen.
    controller.m_startScreen = typeid(UI::UIScreenGameplay);
    return root;
}

}  // namespace

// The same constant serves as the lookup path and the root node's name, so the two stay equal.
void RegisterInterfaceTemplate() {
    Engine::Resources::RegisterTemplate(kInterfacePath, BuildInterface);
}

}  // namespace Gravlo::Content
