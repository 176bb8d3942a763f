#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// Small helpers the UI templates are written with.
namespace Gravlo::Content::UIBuild {

// A child with a rect transform.
Engine::Node& Rect(Engine::Node& parent, const std::string& name, const Engine::UI::RectLayout& layout);

// Decoration does not catch pointers unless asked, so taps pass through to the game.
Engine::UI::Image& AddImage(Engine::Node& node, const Engine::UI::Sprite& sprite, bool raycastTarget = false);

Engine::UI::Text& AddLabel(Engine::Node& parent, const std::string& name,
                           const Engine::UI::RectLayout& layout, const std::string& text, float size,
                           Engine::Render::Color color);

// Colours a label for the fill behind it (UIPalette::LabelOn): white, with its soft shadow, or ink
// without one.
void ColourLabelFor(Engine::UI::Text& label, Engine::Render::Color fillTop, Engine::Render::Color fillBottom);

// A filled, rounded button with a centred label (empty for none) in the colour its fill asks for.
Engine::UI::Button& AddButton(Engine::Node& parent, const std::string& name,
                              const Engine::UI::RectLayout& layout, const Engine::UI::Sprite& sprite,
                              const std::string& label);

// A filled polygon over the 0..1 square of its rect.
Engine::UI::Sprite PolygonSprite(std::string name, Engine::Render::Color color,
                                 std::vector<Engine::Vec2> points);
// The cross a popup's close button carries.
Engine::UI::Sprite CloseCross(Engine::Render::Color color);

}  // namespace Gravlo::Content::UIBuild
