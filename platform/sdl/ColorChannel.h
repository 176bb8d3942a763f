#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Platform::Sdl {

// One colour channel of the draw list (0 to 1) as SDL's byte.
inline Uint8 ColorChannel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace Platform::Sdl
