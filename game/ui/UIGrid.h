#pragma once

#include <cstddef>

#include "engine/Math.h"
#include "engine/ui/RectLayout.h"

namespace Gravlo::UI {

// Cells of a grid filled left to right, then top to bottom, centred under the top edge of the
// parent and moved by `offset`. Lists of tiles place their children with it as they make them.
struct UIGrid {
    int columns = 3;
    Engine::Vec2 cellSize{250, 280};
    Engine::Vec2 spacing{30, 30};
    Engine::Vec2 offset;

    // Pivoted at the cell's centre, so a pressed tile shrinks in place.
    Engine::UI::RectLayout CellAt(std::size_t index) const {
        const std::size_t perRow = columns > 0 ? static_cast<std::size_t>(columns) : 1;
        const auto column = static_cast<float>(index % perRow);
        const auto row = static_cast<float>(index / perRow);
        const float middle = (static_cast<float>(perRow) - 1) * 0.5f;
        Engine::UI::RectLayout layout = Engine::UI::RectLayout::At({0.5f, 0}, cellSize);
        layout.pivot = {0.5f, 0.5f};
        layout.anchoredPosition = {offset.x + (column - middle) * (cellSize.x + spacing.x),
                                   offset.y + cellSize.y * 0.5f + row * (cellSize.y + spacing.y)};
        return layout;
    }
};

}  // namespace Gravlo::UI
