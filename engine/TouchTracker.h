#pragma once

#include <vector>

#include "engine/Input.h"

namespace Engine {

// Turns raw per-finger down/move/up events into one touch list per frame: Began on the first frame,
// Moved or Stationary while held, Ended (or Canceled) for exactly one frame, then gone. A press and release
// between two frames still shows Began and then Ended, and a finger pressed again before its last touch
// has left the list waits a frame, so no tap is lost and a finger id appears at most once per frame.
class TouchTracker {
public:
    void Press(int fingerId, Vec2 position);
    void Move(int fingerId, Vec2 position);
    void Release(int fingerId);
    void Cancel(int fingerId);
    void Clear();

    bool IsDown(int fingerId) const;

    // Advances to the next frame and returns its list (valid until the next call).
    const std::vector<Touch>& NextFrame();

private:
    // One touch from press to its Ended frame; a finger pressed again starts a new contact.
    struct Contact {
        int fingerId;
        Vec2 position;
        Vec2 reportedPosition;
        bool down = true;
        bool canceled = false;
        bool shown = false;  // its Began frame has been reported
        bool ended = false;  // its Ended or Canceled frame has been reported
    };

    Contact* DownContact(int fingerId);
    const Contact* DownContact(int fingerId) const;
    bool InFrame(int fingerId) const;

    std::vector<Contact> contacts_;  // oldest first
    std::vector<Touch> frame_;
};

}  // namespace Engine
