#pragma once

#include <string>

#include "engine/Ref.h"
#include "framework/ui/UIPopupAnim.h"

namespace Engine::UI {
class Text;
}

namespace Orvex::Samples::Architecture {

// Says that a text was saved, over a dim backdrop that keeps taps from the screen. It pops in through
// its animator and takes taps once it has: its OK button (the close button) then starts the hide
// animation, during which it takes none, and the animation's end hides it and destroys it.
class UIPopupSaved final : public Orvex::UI::UIPopupAnim {
public:
    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kHideSeconds = 0.2f;

    UIPopupSaved() { tapDelaySeconds = kShowSeconds; }

    // Authored.
    Engine::Ref<Engine::UI::Text> savedLabel;

    // Called right after the UI controller has shown it.
    void ShowSaved(const std::string& text);
};

}  // namespace Orvex::Samples::Architecture
