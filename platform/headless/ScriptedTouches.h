#pragma once

#include "engine/Math.h"
#include "engine/TouchTracker.h"

namespace Platform::Headless {

// Fingers pressed and lifted by a script, in reference pixels (1080×1920, origin top-left). The
// engine sees each change from the next frame on, with the phases a real screen would give.
class ScriptedTouches {
public:
    void Press(int fingerId, Engine::Vec2 position) { tracker_.Press(fingerId, position); }
    void Move(int fingerId, Engine::Vec2 position) { tracker_.Move(fingerId, position); }
    void Release(int fingerId) { tracker_.Release(fingerId); }
    void Cancel(int fingerId) { tracker_.Cancel(fingerId); }
    // Press and lift before the next frame: Began, then Ended a frame later.
    void Tap(int fingerId, Engine::Vec2 position) {
        Press(fingerId, position);
        Release(fingerId);
    }
    bool IsDown(int fingerId) const { return tracker_.IsDown(fingerId); }

    Engine::TouchTracker& tracker() { return tracker_; }
    void Clear() { tracker_.Clear(); }

private:
    Engine::TouchTracker tracker_;
};

}  // namespace Platform::Headless
