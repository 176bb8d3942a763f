#pragma once

#include <functional>
#include <string_view>

#include "engine/ResetHook.h"

namespace Engine::UI {

// How wide a line of text is drawn, in reference pixels, for what must line up with the real glyphs
// (a text field's caret). A back end with a font installs its measure; without one it is the rough
// estimate layout uses (Text::MeasureWidth), so headless runs stay deterministic.
class TextMetrics {
public:
    using Measure = std::function<float(std::string_view text, float fontSize)>;

    static float Width(std::string_view text, float fontSize);
    // An empty function goes back to the estimate.
    static void SetMeasure(Measure measure) { measure_ = std::move(measure); }
    static bool measured() { return static_cast<bool>(measure_); }
    static void Reset() { measure_ = nullptr; }

private:
    static inline Measure measure_;
    static inline const ResetHook resetHook_{&TextMetrics::Reset, ResetHook::Phase::Engine};
};

}  // namespace Engine::UI
