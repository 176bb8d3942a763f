#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/Rect.h"

namespace Platform::Web {

class WebScreen;

// What the page exposes to tests as window.gravlo (host.js wraps these):
//   gravlo_state()             the JSON line of gravlo-sim's `state` command
//   gravlo_control_rect(name)  the CSS-pixel rect {x, y, width, height} of the active button or toggle
//                              whose node has that name (docs/ui-controls.md), or null
//   gravlo_hazards()           the live stage's hazards as the physics sees them, for a test's bot
//                              (Gravlo::Probe::HazardReport), or null
// The texts stay valid until the next call. The back end knows nothing of the game: the program
// installs the game's answers, and this turns them into the page's terms.
class WebTestHooks {
public:
    struct Probes {
        std::function<std::string()> state;
        std::function<std::string()> hazards;
        // A control's rect in reference pixels.
        std::function<std::optional<Engine::Render::Rect>(const std::string& name)> controlRect;
    };

    // The screen whose layout turns reference rects into CSS pixels; nullptr detaches it.
    static void Install(const WebScreen* screen) { screen_ = screen; }
    static const WebScreen* screen() { return screen_; }
    static void SetProbes(Probes probes) { probes_ = std::move(probes); }
    static const Probes& probes() { return probes_; }

private:
    static inline const WebScreen* screen_ = nullptr;
    static inline Probes probes_;
};

}  // namespace Platform::Web

extern "C" {
const char* gravlo_state();
const char* gravlo_control_rect(const char* name);
const char* gravlo_hazards();
}
