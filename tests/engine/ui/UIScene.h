#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"

namespace EngineTest {

// Small builders for UI trees in the active scene.
inline Engine::Node& AddCanvas(const std::string& name, int sortingOrder = 0, bool raycaster = true) {
    Engine::Node& node = Engine::Scene::Active().CreateRoot(name);
    node.AddComponent<Engine::UI::Canvas>(sortingOrder);
    if (raycaster) node.AddComponent<Engine::UI::GraphicRaycaster>();
    return node;
}

inline Engine::Node& AddNode(Engine::Node& parent, const std::string& name, Engine::UI::RectLayout layout) {
    Engine::Node& node = parent.AddChild(name);
    node.AddComponent<Engine::UI::RectTransform>(layout);
    return node;
}

// An image of `size` with its top-left corner at `topLeft` of a full-screen parent.
inline Engine::Node& AddImage(Engine::Node& parent, const std::string& name, Engine::Vec2 topLeft,
                              Engine::Vec2 size) {
    Engine::Node& node = AddNode(parent, name, Engine::UI::RectLayout::At({0, 0}, size, topLeft));
    node.AddComponent<Engine::UI::Image>();
    return node;
}

}  // namespace EngineTest
