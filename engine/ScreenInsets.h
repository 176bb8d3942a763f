#pragma once

namespace Engine {

// How far the unsafe edges of a screen (notch, rounded corners, home indicator) reach into it.
struct ScreenInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

}  // namespace Engine
