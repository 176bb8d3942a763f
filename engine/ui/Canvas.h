#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Screen.h"
#include "engine/render/Rect.h"

namespace Engine::UI {

// The root of a piece of UI. A canvas with no canvas above it fills the screen's frame; canvases are
// drawn by sortingOrder (higher on top), then in hierarchy order. A canvas below another one draws
// inline with its parent's content unless it overrides the sorting. Disabling a canvas hides
// everything below it and keeps pointer input away from it; it receives input only with an enabled
// GraphicRaycaster on the same node.
class Canvas final : public Component {
public:
    // The frame the UI is laid out in: 9:16, lengthened by a taller screen (Screen).
    static Render::Rect ReferenceRect() { return Screen::rect(); }

    explicit Canvas(int sortingOrder = 0, bool overrideSorting = false)
        : sortingOrder(sortingOrder), overrideSorting(overrideSorting) {}

    int sortingOrder;
    bool overrideSorting;  // only for a canvas below another: sort on its own sortingOrder

    // Every active and enabled canvas, in no particular order: the UI is found from these without
    // walking the rest of the scene.
    static const std::vector<const Canvas*>& enabledCanvases() { return enabled_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<const Canvas*> enabled_;
};

}  // namespace Engine::UI
