/*
 * Builds the interface from templates and shows elements by their concrete type. Awake indexes the
 * authored layers, which must happen before anything is placed; InitializeRoutine then records a
 * template name for each element type and creates the pre-cached popups. ShowElement later chooses
 * between those two maps: a cached instance is shown again, otherwise the template is loaded and
 * built anew. Both ways of creating an element go through PlaceOnLayer, which hands the node to
 * its layer.
 */
#include "framework/ui/UIControllerBase.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "framework/Coroutines.h"
#include "framework/ui/IUIPopup.h"

namespace Orvex::UI {

namespace {

// A template's name is the last piece of its resource path.
std::string TemplateName(const std::string& path) {
    // For "UIElements/Shop" the last slash is at 10, so the name is "Shop". Without a slash, rfind
    // gives npos, and npos + 1 wraps to 0, which keeps the whole path.
    return path.substr(path.rfind('/') + 1);
}

std::string TemplatePath(const std::string& name) {
    return std::string(UIControllerBase::PREFABS_FOLDER) + "/" + name;
}

}  // namespace

void UIControllerBase::Awake() {
    for (UILayer* layer : m_layers) {
        if (!layer) continue;
        auto it = std::find_if(uiLayerMap_.begin(), uiLayerMap_.end(),
                               [&](const auto& entry) { return entry.first == layer->layer(); });
        // Two layers of the same kind share one entry: the later one replaces the pointer but
        // keeps the earlier one's place in the lookup order.
        if (it == uiLayerMap_.end())
            uiLayerMap_.emplace_back(layer->layer(), layer);
        else
            it->second = layer;
    }
    OnAwake();
}

Engine::RoutineHandle UIControllerBase::InitializeAsync() {
    return Tools::Coroutines::StartRoutine(InitializeRoutine());
}

Engine::Routine UIControllerBase::InitializeRoutine() {
    // The routine runs on the framework's runner, not on this component: stop if the interface goes.
    const Engine::Ref<UIControllerBase> self(this);

    struct Prototype {
        std::string name;
        std::unique_ptr<Engine::Node> root;
    };
    // A built template runs no callbacks until it joins the scene, so its element can be read first.
    std::vector<Prototype> prototypes;
    for (const std::string& path : Engine::Resources::PathsIn(PREFABS_FOLDER)) {
        const auto source =
            std::dynamic_pointer_cast<Engine::Template>(Engine::Resources::Load<Engine::Asset>(path));
        if (!source) continue;
        std::unique_ptr<Engine::Node> root = source->Build();
        if (root && root->GetComponent<UIElement>())
            prototypes.push_back({TemplateName(path), std::move(root)});
    }

    for (Prototype& prototype : prototypes) {
        const UIElement& element = *prototype.root->GetComponent<UIElement>();
        // Taken from the object itself, so it is the concrete class, the key ShowElement is later
        // asked for.
        const std::type_index type = typeid(element);
        const auto* popup = dynamic_cast<const IUIPopup*>(&element);
        if (popup && popup->IsPreCached()) CreateAndCache(prototype.name, std::move(prototype.root));
        // If two templates carry the same element type, the later name replaces the earlier.
        uiElementPathsMap_[type] = prototype.name;
        // Waiting a frame after each template spreads the work of creating popups over several
        // frames.
        co_await Engine::NextFrame{};
        if (!self) co_return;
    }
    // Frees the roots that were built only to read their type, before unused assets are unloaded.
    prototypes.clear();

    Engine::Resources::UnloadUnusedAssets();
    if (m_startScreen) ShowElement(*m_startScreen);
    OnInitialized();
    Engine::Log::Info(
        "UI is initialized. Total elements count = " + std::to_string(uiElementPathsMap_.size()) + "," +
        " pre-cached = " + std::to_string(uiCachedElementsMap_.size()));
}

UIElement* UIControllerBase::ShowElement(std::type_index type) {
    // The cache is checked first because a pre-cached type is in both maps.
    if (uiCachedElementsMap_.count(type)) return ShowCachedElement(type);
    if (uiElementPathsMap_.count(type)) return CreateAndShowElement(type);
    throw std::runtime_error("UI Element not found!");
}

UIElement* UIControllerBase::ShowCachedElement(std::type_index type) {
    UIElement* element = uiCachedElementsMap_.at(type).get();
    // An entry whose instance is gone fails here; it is not built again from its template.
    if (!element) throw std::runtime_error("UI Element not found!");
    element->Show();
    return element;
}

UIElement* UIControllerBase::CreateAndShowElement(std::type_index type) {
    const std::string& name = uiElementPathsMap_.at(type);
    const auto source = Engine::Resources::Load<Engine::Template>(TemplatePath(name));
    UIElement& element = PlaceOnLayer(name, source->Build());
    element.Show();
    return &element;
}

void UIControllerBase::CreateAndCache(const std::string& name, std::unique_ptr<Engine::Node> built) {
    UIElement& element = PlaceOnLayer(name, std::move(built));
    uiCachedElementsMap_[typeid(element)] = &element;
    // Hiding must follow placement: HideInstantly acts only on an element marked active, which
    // OnEnable does once the node is active in the scene.
    element.HideInstantly();
}

UIElement& UIControllerBase::PlaceOnLayer(const std::string& name, std::unique_ptr<Engine::Node> built) {
    UIElement* element = built ? built->GetComponent<UIElement>() : nullptr;
    if (!element)
        throw std::runtime_error("UI template " + TemplatePath(name) + " has no UI element on its root");
    built->SetName(name);
    // The element pointer stays valid after the move, since only ownership of the node passes to
    // the layer.
    LayerFor(*element, name).container().AddChild(std::move(built));
    return *element;
}

UILayer& UIControllerBase::LayerFor(const UIElement& element, const std::string& name) const {
    for (const auto& [layer, uiLayer] : uiLayerMap_)
        if (layer == element.layer()) return *uiLayer;
    throw std::runtime_error("UI template " + TemplatePath(name) + " asks for layer " +
                             std::to_string(static_cast<int>(element.layer())) +
                             ", which the interface does not have");
}

}  // namespace Orvex::UI
