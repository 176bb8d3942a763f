#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/Rect.h"

namespace Platform::Web {

class WebScreen;

// What the page exposes to tests as window.orvex (host.js wraps these):
//   orvex_state()             the game's state line (Gravlo: gravlo-sim's `state` command), or null
//   orvex_control_rect(name)  the CSS-pixel rect {x, y, width, height} of the active control whose
//                              node has that name (docs/ui-controls.md), or null
//   orvex_hazards()           what a test's bot needs to see of the world (Gravlo: the live stage's
//                              hazards, Gravlo::Probe::HazardReport), or null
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
const char* orvex_state();
const char* orvex_control_rect(const char* name);
const char* orvex_hazards();
}
