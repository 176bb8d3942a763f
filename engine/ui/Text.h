#pragma once

#include <string>
#include <string_view>

#include "engine/render/TextAlign.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

// A label. Layout measures it roughly (a fixed width per character); the back end draws the real font.
// Unlike images, labels let pointers through unless raycastTarget is set.
class Text final : public Graphic {
public:
    static constexpr float kCharacterWidth = 0.55f;  // of the font size
    static constexpr float kLineHeight = 1.2f;       // of the font size

    explicit Text(std::string text = {}, float fontSize = 48, Render::Color color = Render::Color::White())
        : Graphic(color, false), text(std::move(text)), fontSize(fontSize) {}

    std::string text;
    float fontSize;
    Render::TextAlign alignment;
    bool shadow = true;
    Render::Color shadowColor = Render::Color::Black().WithAlpha(0.45f);
    Vec2 shadowOffset{0, 5};

    // Width of the longest line and height of all lines, in reference pixels.
    static float MeasureWidth(std::string_view text, float fontSize);
    static float MeasureHeight(std::string_view text, float fontSize);
    // The text broken into lines at spaces so each measures at most `width` (a word longer than that
    // stands on its own line); breaks already in it are kept.
    static std::string Wrap(std::string_view text, float fontSize, float width);

    void Emit(Render::DrawList& out, const Placement& placement) const override;
};

}  // namespace Engine::UI
