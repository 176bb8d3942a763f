#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace Engine::UI {

class Selectable;

// Delivers the frame's touches to UI controls: a touch that begins over a control presses and selects
// it (a touch that begins anywhere else deselects the selected one), and ending over the same control
// clicks it; a canceled touch only lets go. The last event system enabled
// is the current one and the only one that delivers; while it is disabled no control receives input.
class EventSystem final : public Component {
public:
    // Stays current while disabled, so callers can still ask it where a finger is.
    static EventSystem* current() { return current_.get(); }

    // Whether the finger of that id, among this frame's touches, is over a raycast-target graphic of
    // an enabled canvas with a raycaster. A question about the screen, so it does not depend on
    // whether this event system is enabled.
    bool IsPointerOverGameObject(int fingerId) const;

    // The enabled control whose graphic is top-most under the point (on that graphic's node or the
    // nearest ancestor), whether or not it is interactable.
    static Selectable* ControlAt(Vec2 position);

    // The selected control, if it still exists; selecting another deselects it first.
    Selectable* currentSelected() const { return selected_.get(); }
    void SetSelected(Selectable* control);

    void Awake() override { current_ = this; }
    void OnEnable() override { current_ = this; }
    void OnDisable() override;
    void Update() override;

private:
    struct Press {
        int fingerId;
        Ref<Selectable> control;
    };

    void Begin(int fingerId, Vec2 position);
    void End(int fingerId, const Vec2* releasedAt);

    std::vector<Press> presses_;
    Ref<Selectable> selected_;

    static inline Ref<EventSystem> current_;
};

}  // namespace Engine::UI
