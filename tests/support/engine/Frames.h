#pragma once

#include "engine/Runtime.h"

namespace Testing {

// A displayed frame at 60 fps: the loop runs a physics step in most of them, as on a phone.
inline constexpr float kFrame = 1.0f / 60;

inline void Frame() {
    Engine::Runtime::Tick(kFrame);
}

}  // namespace Testing
