#pragma once

namespace Engine::Render {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// Where a text run sits inside its rectangle.
struct TextAlign {
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;

    friend bool operator==(const TextAlign&, const TextAlign&) = default;
};

}  // namespace Engine::Render
