/*
 * Small helpers that add a child with a UI rectangle, or put an image or text on a node. Each
 * returns a reference to what it added, so calls nest: Label(Node(...), ...) creates the node and
 * its text in one expression.
 */
#include "content/UIBuildExample.h"

#include "engine/ui/RectTransform.h"

namespace Orvex::Samples::Architecture::Content::UIBuildExample {

Engine::Node& Node(Engine::Node& parent, const std::string& name, const Engine::UI::RectLayout& layout) {
    Engine::Node& node = parent.AddChild(name);
    node.AddComponent<Engine::UI::RectTransform>(layout);
    return node;
}

Engine::UI::Image& Picture(Engine::Node& node, const Engine::UI::Sprite& sprite, bool catchesPointer) {
    auto& image = node.AddComponent<Engine::UI::Image>(Engine::Render::Color::White(), sprite);
    // Assigned in both cases, so the component's own default does not matter.
    image.raycastTarget = catchesPointer;
    return image;
}

Engine::UI::Text& Label(Engine::Node& node, const std::string& text, float size, Engine::Render::Color color,
                        Engine::Render::HorizontalAlign align) {
    auto& label = node.AddComponent<Engine::UI::Text>(text, size, color);
    label.alignment.horizontal = align;
    return label;
}

}  // namespace Orvex::Samples::Architecture::Content::UIBuildExample
