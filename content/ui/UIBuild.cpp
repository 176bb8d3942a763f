/*
 * Creates the nodes and components that the UI templates are assembled from. Rect makes a child
 * with its layout, and the label and button helpers start from it; AddImage instead adds to a node
 * that already exists. The references returned belong to the node tree, so callers may keep them
 * only while that tree lives.
 */
#include "content/ui/UIBuild.h"

#include "content/ui/UIPalette.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"

namespace Gravlo::Content::UIBuild {

using Engine::UI::RectLayout;

Engine::Node& Rect(Engine::Node& parent, const std::string& name, const RectLayout& layout) {
    Engine::Node& node = parent.AddChild(name);
    node.AddComponent<Engine::UI::RectTransform>(layout);
    return node;
}

// The white colour leaves the sprite's own colours as they are.
Engine::UI::Image& AddImage(Engine::Node& node, const Engine::UI::Sprite& sprite, bool raycastTarget) {
    auto& image = node.AddComponent<Engine::UI::Image>(Engine::Render::Color::White(), sprite);
    image.raycastTarget = raycastTarget;
    return image;
}

Engine::UI::Text& AddLabel(Engine::Node& parent, const std::string& name, const RectLayout& layout,
                           const std::string& text, float size, Engine::Render::Color color) {
    return Rect(parent, name, layout).AddComponent<Engine::UI::Text>(text, size, color);
}

void ColourLabelFor(Engine::UI::Text& label, Engine::Render::Color fillTop,
                    Engine::Render::Color fillBottom) {
    label.color = UIPalette::LabelOn(fillTop, fillBottom);
    // LabelOn returns exactly kText or kInk, so this equality tells which one was chosen.
    label.shadow = label.color == UIPalette::kText;
}

Engine::UI::Button& AddButton(Engine::Node& parent, const std::string& name, const RectLayout& layout,
                              const Engine::UI::Sprite& sprite, const std::string& label) {
    Engine::Node& node = Rect(parent, name, layout);
    // The button's image must catch pointers, unlike decoration, for taps to land on it.
    AddImage(node, sprite, true);
    // With an empty label no child is made, and the caller can add its own icon or text. The kText
    // passed here is replaced at once by the colour that suits the fill.
    if (!label.empty())
        ColourLabelFor(AddLabel(node, "Label", RectLayout::Stretch(), label, UIPalette::kButtonLabelSize,
                                UIPalette::kText),
                       sprite.top, sprite.bottom);
    return node.AddComponent<Engine::UI::Button>();
}

Engine::UI::Sprite PolygonSprite(std::string name, Engine::Render::Color color,
                                 std::vector<Engine::Vec2> points) {
    Engine::UI::Sprite sprite = Engine::UI::Sprites::Rect(color);
    sprite.name = std::move(name);
    sprite.shape = Engine::UI::SpriteShape::Polygon;
    sprite.polygon = std::move(points);
    return sprite;
}

// Twelve corners, symmetric about 0.5: the arms reach 0.06 and 0.94, and the notches between them
// lie 0.14 from the centre, at 0.36 and 0.64.
Engine::UI::Sprite CloseCross(Engine::Render::Color color) {
    return PolygonSprite("Cross", color,
                         {{0.2f, 0.06f},
                          {0.5f, 0.36f},
                          {0.8f, 0.06f},
                          {0.94f, 0.2f},
                          {0.64f, 0.5f},
                          {0.94f, 0.8f},
                          {0.8f, 0.94f},
                          {0.5f, 0.64f},
                          {0.2f, 0.94f},
                          {0.06f, 0.8f},
                          {0.36f, 0.5f},
                          {0.06f, 0.2f}});
}

}  // namespace Gravlo::Content::UIBuild
