#include "framework/ui/UIControllerBase.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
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

std::string NameOf(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string NotFoundMessage(std::type_index type, bool loaded) {
    return "UI Element not found! (no template for " + NameOf(type) + " in " +
           UIControllerBase::PREFABS_FOLDER +
           (loaded ? ")" : " yet: the UI controller loads them while the scene initialises)");
}

// A popup made on demand whose root is stored active counts as shown from its creation, so its show
// would do nothing — no close buttons — and it would cover the screen for good. A pre-cached one may
// be stored either way: stored inactive, its creation step waits for its first show.
void CheckStoredState(const std::string& name, const Engine::Node& root, const UIElement& element) {
    const auto* popup = dynamic_cast<const IUIPopup*>(&element);
    if (!popup || popup->IsPreCached() || !root.activeSelf()) return;
    throw std::runtime_error("UI template " + TemplatePath(name) + " stores the popup " +
                             Engine::TypeName(typeid(element)) +
                             " active, but it is not pre-cached: store it inactive, or it counts as shown "
                             "from its creation and its show never attaches its close buttons");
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

    // Every template is checked before the first one is placed, so a mistake fails in this frame.
    bool startScreenFound = !m_startScreen;
    for (const Prototype& prototype : prototypes) {
        const UIElement& element = *prototype.root->GetComponent<UIElement>();
        CheckStoredState(prototype.name, *prototype.root, element);
        startScreenFound = startScreenFound || std::type_index(typeid(element)) == *m_startScreen;
    }
    if (!startScreenFound) throw std::runtime_error(NotFoundMessage(*m_startScreen, true));

    for (Prototype& prototype : prototypes) {
        const UIElement& element = *prototype.root->GetComponent<UIElement>();
        const std::type_index type = typeid(element);
        const auto* popup = dynamic_cast<const IUIPopup*>(&element);
        if (popup && popup->IsPreCached()) CreateAndCache(prototype.name, std::move(prototype.root));
        uiElementPathsMap_[type] = prototype.name;
        co_await Engine::NextFrame{};
        if (!self) co_return;
    }
    prototypes.clear();
    elementsLoaded_ = true;

    Engine::Resources::UnloadUnusedAssets();
    if (m_startScreen) ShowElement(*m_startScreen);
    OnInitialized();
    Engine::Log::Info(
        "UI is initialized. Total elements count = " + std::to_string(uiElementPathsMap_.size()) + "," +
        " pre-cached = " + std::to_string(uiCachedElementsMap_.size()));
}

UIElement* UIControllerBase::ShowElement(std::type_index type) {
    if (uiCachedElementsMap_.count(type)) return ShowCachedElement(type);
    if (uiElementPathsMap_.count(type)) return CreateAndShowElement(type);
    throw std::runtime_error(NotFoundMessage(type, elementsLoaded_));
}

UIElement* UIControllerBase::ShowCachedElement(std::type_index type) {
    UIElement* element = uiCachedElementsMap_.at(type).get();
    if (!element)
        throw std::runtime_error("UI Element not found! (the pre-cached " + NameOf(type) +
                                 " has been destroyed)");
    element->Show();
    return element;
}

UIElement* UIControllerBase::CreateAndShowElement(std::type_index type) {
    // Only a popup destroys itself when it hides; any other element made before is shown again, and
    // asking for one that is shown is a mistake, not a second copy.
    if (const auto made = uiMadeElementsMap_.find(type); made != uiMadeElementsMap_.end() && made->second) {
        UIElement& element = *made->second;
        if (element.isActive())
            throw std::runtime_error("UIControllerBase.ShowElement<" + NameOf(type) + ">: " + NameOf(type) +
                                     " is already shown; an element that is not a popup is made once, "
                                     "and shown again only after it hides");
        element.Show();
        return &element;
    }
    const std::string& name = uiElementPathsMap_.at(type);
    const auto source = Engine::Resources::Load<Engine::Template>(TemplatePath(name));
    UIElement& element = PlaceOnLayer(name, source->Build());
    if (!dynamic_cast<const IUIPopup*>(&element)) uiMadeElementsMap_[type] = &element;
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
