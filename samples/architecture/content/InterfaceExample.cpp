/*
 * Builds the interface tree: a controller on the root, a camera node, and a stretched canvas
 * holding one child node per layer. Register hands the engine the builder under kPath, and the
 * builder returns ownership of the whole tree while the controller refers to nodes and components
 * inside it.
 */
#include "content/InterfaceExample.h"

#include "UIScreenExample.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIControllerBase.h"
#include "framework/ui/UILayer.h"

namespace Orvex::Samples::Architecture::Content::InterfaceExample {

namespace {

// Layers draw in the order of their values, so popups come over the screen.
Orvex::UI::UILayer& AddLayer(Engine::Node& canvas, const char* name, Orvex::UI::Layer layer) {
    Engine::Node& node = canvas.AddChild(name);
    node.AddComponent<Engine::UI::RectTransform>(Engine::UI::RectLayout::Stretch());
    // The layer's value times ten becomes the sorting order, so neighbouring values end up ten
    // apart and anything placed between two layers has room.
    node.AddComponent<Engine::UI::Canvas>(static_cast<int>(layer) * 10, true);
    node.AddComponent<Engine::UI::GraphicRaycaster>();
    return node.AddComponent<Orvex::UI::UILayer>(layer);
}

std::unique_ptr<Engine::Node> BuildInterface() {
    auto root = std::make_unique<Engine::Node>(kPath);
    auto& controller = root->AddComponent<Orvex::UI::UIControllerBase>();
    controller.m_uiCamera = &root->AddChild("UICamera");

    Engine::Node& canvas = root->AddChild("UICanvas");
    canvas.AddComponent<Engine::UI::RectTransform>(Engine::UI::RectLayout::Stretch());
    controller.m_uiCanvas = &canvas.AddComponent<Engine::UI::Canvas>();

    controller.m_layers = {&AddLayer(canvas, "LayerScreen", Orvex::UI::Layer::Screen),
                           &AddLayer(canvas, "LayerPopup", Orvex::UI::Layer::Popup)};
    // Names the first screen by type alone; no screen is built here.
    controller.m_startScreen = typeid(UIScreenExample);
    return root;
}

}  // namespace

void Register() {
    Engine::Resources::RegisterTemplate(kPath, BuildInterface);
}

}  // namespace Orvex::Samples::Architecture::Content::InterfaceExample
