#pragma once

namespace Platform::Web {

class WebScreen;

// What the page exposes to tests as window.gravlo (host.js wraps these):
//   gravlo_state()             the JSON line of gravlo-sim's `state` command
//   gravlo_control_rect(name)  the CSS-pixel rect {x, y, width, height} of the active button or toggle
//                              whose node has that name (docs/ui-controls.md), or null
//   gravlo_hazards()           the live stage's hazards as the physics sees them, for a test's bot:
//                              {"time", "ball": {"position", "down", "radius"}, "hazards": [shape...]}
//                              with a shape {"kind": "box", "centre", "halfExtents", "axes"} or
//                              {"kind": "sphere", "centre", "radius"} in world units; null before a stage
// The texts stay valid until the next call.
class WebTestHooks {
public:
    // The screen whose layout turns reference rects into CSS pixels; nullptr detaches it.
    static void Install(const WebScreen* screen) { screen_ = screen; }
    static const WebScreen* screen() { return screen_; }

private:
    static inline const WebScreen* screen_ = nullptr;
};

}  // namespace Platform::Web

extern "C" {
const char* gravlo_state();
const char* gravlo_control_rect(const char* name);
const char* gravlo_hazards();
}
