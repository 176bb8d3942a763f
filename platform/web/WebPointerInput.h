#pragma once

#include <map>

#include "engine/Math.h"
#include "engine/TouchTracker.h"
#include "platform/web/WebScreen.h"

namespace Platform::Web {

// The canvas's touches and the mouse as fingers on the engine's touch tracker, in reference pixels.
// The left mouse button is finger 0; touches take 1, 2, … (lowest free first). Touch handlers cancel
// the browser's default, so holding or dragging on the game never scrolls, zooms or selects, and no
// mouse events are made up from the touches.
class WebPointerInput {
public:
    static constexpr int kMouseFinger = 0;

    explicit WebPointerInput(const WebScreen& screen) : screen_(screen) {}
    ~WebPointerInput();
    WebPointerInput(const WebPointerInput&) = delete;
    WebPointerInput& operator=(const WebPointerInput&) = delete;

    // Registers the page's event handlers.
    void Listen();

    enum class Phase { Down, Move, Up, Cancel };
    // One touch point in the page's CSS pixels, by the browser's identifier.
    void Touch(Phase phase, long identifier, double clientX, double clientY);
    void Mouse(Phase phase, double clientX, double clientY);
    // Lifts every finger as canceled: the page lost focus, so no release will come (the platform
    // calls it on the window's blur).
    void CancelAll();

    Engine::TouchTracker& tracker() { return tracker_; }

private:
    int FingerFor(long identifier);

    const WebScreen& screen_;
    Engine::TouchTracker tracker_;
    std::map<long, int> fingers_;
    bool mouseDown_ = false;
    bool listening_ = false;
};

}  // namespace Platform::Web
