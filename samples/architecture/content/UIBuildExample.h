#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/render/Color.h"
#include "engine/render/TextAlign.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// What the sample's templates are written with: nodes with a UI rectangle, pictures and labels.
namespace Orvex::Samples::Architecture::Content::UIBuildExample {

Engine::Node& Node(Engine::Node& parent, const std::string& name, const Engine::UI::RectLayout& layout);

// Pictures catch no pointer unless asked, so only controls take taps.
Engine::UI::Image& Picture(Engine::Node& node, const Engine::UI::Sprite& sprite, bool catchesPointer = false);

Engine::UI::Text& Label(Engine::Node& node, const std::string& text, float size, Engine::Render::Color color,
                        Engine::Render::HorizontalAlign align = Engine::Render::HorizontalAlign::Center);

}  // namespace Orvex::Samples::Architecture::Content::UIBuildExample
