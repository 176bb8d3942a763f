/*
 * Lists enabled canvases by raw pointer, so OnDisable must remove them.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine::UI {

void Canvas::OnEnable() {
    enabled_.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(enabled_, this);
}

}  // namespace Engine::UI
