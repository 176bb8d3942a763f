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

std::unique_ptr<Engine::Node> BuildInterface() {
    auto root = std::make_unique<Engine::Node>(kPath);
    auto& controller = root->AddComponent<Orvex::UI::UIControllerBase>();
    controller.m_uiCamera = &root->AddChild("UICamera");

    Engine::Node& canvas = root->AddChild("UICanvas");
    canvas.AddComponent<Engine::UI::RectTransform>(Engine::UI::RectLayout::Stretch());
    controller.m_uiCanvas = &canvas.AddComponent<Engine::UI::Canvas>();

    Engine::Node& screens = canvas.AddChild("LayerScreen");
    screens.AddComponent<Engine::UI::RectTransform>(Engine::UI::RectLayout::Stretch());
    screens.AddComponent<Engine::UI::Canvas>(0, true);
    screens.AddComponent<Engine::UI::GraphicRaycaster>();
    controller.m_layers = {&screens.AddComponent<Orvex::UI::UILayer>(Orvex::UI::Layer::Screen)};

    controller.m_startScreen = typeid(UIScreenExample);
    return root;
}

}  // namespace

void Register() {
    Engine::Resources::RegisterTemplate(kPath, BuildInterface);
}

}  // namespace Orvex::Samples::Architecture::Content::InterfaceExample
