#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine::UI {

// Keeps its node clear of the screen's unsafe edges (notch, home indicator: Screen::insets()). The
// node's parent must cover the whole screen (a canvas, a layer or a popup's root). Filling, the node
// becomes the safe area itself (a HUD placed below it keeps to the safe top); centring, the node keeps
// its authored layout but moves so that where it was centred on the screen it is centred on the safe
// area (a popup's panel). Follows the screen every frame, and at once when shown.
class SafeArea final : public Component {
public:
    enum class Mode { Fill, Centre };

    explicit SafeArea(Mode mode = Mode::Fill) : mode(mode) {}

    const Mode mode;

    void Awake() override;
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();

    Vec2 authoredPosition_;
};

}  // namespace Engine::UI
