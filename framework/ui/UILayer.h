#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "framework/ui/Layer.h"

namespace Engine::UI {
class Canvas;
}

namespace Orvex::UI {

// One layer of the interface: its node holds the layer's elements as direct children.
class UILayer : public Engine::Component {
public:
    explicit UILayer(Layer layer = Layer::Screen) : m_layer(layer) {}

    Layer layer() const { return m_layer; }
    // Where the layer's elements are placed: the layer's own node.
    Engine::Node& container() const { return node(); }

    void SetActive(bool isActive);
    // Popups on inactive nodes are not counted.
    bool HasAnyActivePopups() const;

    // The T of every direct child of the container, inactive children included, in child order.
    template <class T>
    std::vector<T*> GetUIElemnets() const {
        std::vector<T*> elements;
        const Engine::Node& holder = container();
        for (std::size_t i = 0; i < holder.childCount(); ++i)
            if (T* element = holder.child(i).GetComponent<T>()) elements.push_back(element);
        return elements;
    }

protected:
    Engine::UI::Canvas* canvas() const { return canvas_; }

private:
    void Awake() override;

    Layer m_layer;
    Engine::UI::Canvas* canvas_ = nullptr;
};

}  // namespace Orvex::UI
