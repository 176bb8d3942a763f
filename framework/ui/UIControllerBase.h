#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/TypeName.h"
#include "framework/ui/IUIController.h"
#include "framework/ui/Layer.h"
#include "framework/ui/UIElement.h"
#include "framework/ui/UILayer.h"

namespace Engine::UI {
class Canvas;
}

namespace Orvex::UI {

// The root of the interface: owns the layers, pre-caches the popups marked so while the scene
// initialises, and shows any element by its type — a cached instance is reused, anything else is made
// from its template under "UIElements/".
class UIControllerBase : public Engine::Component, public IUIController {
public:
    static constexpr const char* PREFABS_FOLDER = "UIElements";

    // Authored: the layers, the UI camera's node, the root canvas, and the screen shown once the
    // elements are ready (the game's gameplay screen).
    std::vector<UILayer*> m_layers;
    Engine::Node* m_uiCamera = nullptr;
    Engine::UI::Canvas* m_uiCanvas = nullptr;
    std::optional<std::type_index> m_startScreen;

    Engine::RoutineHandle InitializeAsync() override;

    const std::vector<UILayer*>& layers() const { return m_layers; }
    Engine::Node* uiCamera() const { return m_uiCamera; }
    Engine::UI::Canvas* uiCanvas() const { return m_uiCanvas; }

    // Fails with "UI Element not found!" (and the type) for a type without a template, and with an
    // error naming the type when an element that is not a popup is asked for while it is shown.
    UIElement* ShowElement(std::type_index type);
    using IUIController::ShowElement;

    // An element of type T placed directly on a layer, shown or not; nested widgets are not found.
    template <class T>
    T* GetUIElement() const {
        for (const auto& [layer, uiLayer] : uiLayerMap_)
            if (T* found = FindOnLayer<T>(*uiLayer)) return found;
        throw std::runtime_error("There is no elements of Type " + Engine::ShortTypeName(typeid(T)) +
                                 " on all layers of UI");
    }

protected:
    void Awake() override;
    virtual void OnAwake() {}
    virtual Engine::Routine InitializeRoutine();
    virtual void OnInitialized() {}

    UIElement* ShowElementOfType(std::type_index type) override { return ShowElement(type); }
    UIElement* ShowCachedElement(std::type_index type);
    UIElement* CreateAndShowElement(std::type_index type);
    // Places a built template on its layer, keeps it as the type's instance and hides it.
    void CreateAndCache(const std::string& name, std::unique_ptr<Engine::Node> built);

private:
    template <class T>
    static T* FindOnLayer(const UILayer& layer) {
        const Engine::Node& holder = layer.container();
        for (std::size_t i = 0; i < holder.childCount(); ++i)
            if (T* found = holder.child(i).GetComponent<T>()) return found;
        return nullptr;
    }
    // Adds a built template as the last child of its element's layer and names it.
    UIElement& PlaceOnLayer(const std::string& name, std::unique_ptr<Engine::Node> built);
    UILayer& LayerFor(const UIElement& element, const std::string& name) const;

    // Registration order is kept: lookups walk the layers in the order they were authored.
    std::vector<std::pair<Layer, UILayer*>> uiLayerMap_;
    std::unordered_map<std::type_index, std::string> uiElementPathsMap_;
    std::unordered_map<std::type_index, Engine::Ref<UIElement>> uiCachedElementsMap_;
    // Elements made on demand that are not popups: they outlive their hide, so they are reused.
    std::unordered_map<std::type_index, Engine::Ref<UIElement>> uiMadeElementsMap_;
    bool elementsLoaded_ = false;
};

}  // namespace Orvex::UI
