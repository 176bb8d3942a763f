/*
 * Shapes progress with polynomial curves that start at 0 and end at 1. Progress is clamped first,
 * so late or early times hold the end values.
 */
#include "engine/Easing.h"

#include "engine/Math.h"

namespace Engine {

float ApplyEase(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5, where both give 0.5; t = 0.25 gives 0.125.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::OutBack: {
            // About 10% overshoot of the distance travelled.
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1;
            // Runs from -1 to 0, so t = 0 gives 1 - 2.70158 + 1.70158 = 0.
            const float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace Engine
