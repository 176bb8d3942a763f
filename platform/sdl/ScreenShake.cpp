#include "platform/sdl/ScreenShake.h"

#include <cmath>

namespace Platform::Sdl {

Engine::Vec2 ScreenShake::OffsetAt(double now) const {
    if (!active(now)) return {};
    const double elapsed = now - startedAt_;
    const auto fade = static_cast<float>(1.0 - elapsed / kSeconds);
    constexpr double kTwoPi = 2 * Engine::kPiDouble;
    // Different rates on the two axes so it rattles rather than slides.
    return {kAmplitude * fade * static_cast<float>(std::sin(elapsed * kTwoPi * 31)),
            kAmplitude * fade * static_cast<float>(std::sin(elapsed * kTwoPi * 23 + 1.3))};
}

}  // namespace Platform::Sdl
