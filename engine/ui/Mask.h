#pragma once

#include "engine/Component.h"

namespace Engine::UI {

// Clips the node's children, in drawing and in pointer hits, to the node's rectangle.
class Mask final : public Component {
public:
    explicit Mask(bool showMaskGraphic = true) : showMaskGraphic(showMaskGraphic) {}

    bool showMaskGraphic;  // whether the node's own graphic is drawn; it is hit either way
};

}  // namespace Engine::UI
