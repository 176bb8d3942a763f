#pragma once

#include "engine/Component.h"
#include "engine/ui/RectLayout.h"

namespace Engine::UI {

// The UI rectangle of a node, beside its Transform. The node's local scale (x, y) also applies, about
// the pivot, to the node and everything below it; rotation is ignored by the UI. A node under a canvas
// without one covers its parent's rectangle.
class RectTransform final : public Component {
public:
    explicit RectTransform(RectLayout layout = {}) : layout(layout) {}

    RectLayout layout;
};

}  // namespace Engine::UI
