#pragma once

#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/ResetHook.h"

namespace Engine {

class TouchTracker;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, in reference pixels (1080×1920, origin top-left, y down).
struct Touch {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
};

// The touches of the current frame. A back end installs a TouchTracker as the source; the frame loop
// takes that frame's list from it before anything else runs. Without a source the list stays whatever
// SetTouches last put there.
class Input {
public:
    static const std::vector<Touch>& touches() { return touches_; }

    // Replaces the current list directly (tests); an installed source overwrites it next frame.
    static void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }

    // The tracker is not owned; pass nullptr to detach it.
    static void SetSource(TouchTracker* source) { source_ = source; }
    static TouchTracker* source() { return source_; }

    // Called by the frame loop at the start of each frame.
    static void BeginFrame();
    static void Reset();

private:
    static inline std::vector<Touch> touches_;
    static inline TouchTracker* source_ = nullptr;
    static inline const ResetHook resetHook_{&Input::Reset, ResetHook::Phase::Engine};
};

}  // namespace Engine
