/*
 * Turns the browser's touch and mouse events into presses, moves and releases of numbered fingers
 * on the engine's tracker. Listen registers the static handlers with this object as their user
 * data; they translate each event and pass it to Touch or Mouse, which convert the position to
 * reference pixels. fingers_ and mouseDown_ record what is held, so an event without a matching
 * press is dropped. CancelAll empties both at once.
 */
#include "platform/web/WebPointerInput.h"

#include <emscripten/html5.h>

#include <algorithm>

namespace Platform::Web {

namespace {

constexpr const char* kCanvas = "#game";

WebPointerInput::Phase TouchPhase(int eventType) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return WebPointerInput::Phase::Down;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return WebPointerInput::Phase::Up;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            return WebPointerInput::Phase::Cancel;
        default:
            return WebPointerInput::Phase::Move;
    }
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebPointerInput*>(self);
    // The event also lists touches that are merely still down; only the changed ones belong to
    // this event type. Without the test, lifting one finger would release the others too.
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        input.Touch(TouchPhase(eventType), point.identifier, static_cast<double>(point.clientX),
                    static_cast<double>(point.clientY));
    }
    // No scrolling, zooming or emulated mouse events; a touchcancel cannot be cancelled, and asking
    // to only puts an error in the console.
    return eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* self) {
    // Presses and releases count only for the left button, number 0. Moves pass whatever the
    // button field says, and Mouse drops them when nothing is held.
    if (event->button != 0 && eventType != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    auto& input = *static_cast<WebPointerInput*>(self);
    const WebPointerInput::Phase phase =
        eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebPointerInput::Phase::Down
        : eventType == EMSCRIPTEN_EVENT_MOUSEUP ? WebPointerInput::Phase::Up
                                                : WebPointerInput::Phase::Move;
    input.Mouse(phase, static_cast<double>(event->clientX), static_cast<double>(event->clientY));
    return eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

}  // namespace

WebPointerInput::~WebPointerInput() {
    // The handlers hold a raw pointer to this object, so they must be gone before it is. The
    // targets here have to match those in Listen.
    if (!listening_) return;
    emscripten_set_touchstart_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

void WebPointerInput::Listen() {
    emscripten_set_touchstart_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, true, OnMouse);
    // Moves and the release are followed on the window, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    listening_ = true;
}

// Returns the finger already given to this browser identifier, or takes the lowest free number
// from 1 up. With 1 and 2 held, lifting 1 frees it, and the next touch becomes 1 again, not 3.
int WebPointerInput::FingerFor(long identifier) {
    if (const auto known = fingers_.find(identifier); known != fingers_.end()) return known->second;
    int finger = kMouseFinger + 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [finger](const auto& entry) { return entry.second == finger; }))
        ++finger;
    fingers_.emplace(identifier, finger);
    return finger;
}

void WebPointerInput::Touch(Phase phase, long identifier, double clientX, double clientY) {
    const Engine::Vec2 at = screen_.CssToReference(clientX, clientY);
    if (phase == Phase::Down) {
        tracker_.Press(FingerFor(identifier), at);
        return;
    }
    const auto known = fingers_.find(identifier);
    // A touch that is not in the map, for example one dropped by CancelAll while still on the
    // glass, is ignored until it is pressed anew.
    if (known == fingers_.end()) return;
    // The end position is reported before the release or cancel, so the tracker finishes at the
    // point where the finger left.
    tracker_.Move(known->second, at);
    if (phase == Phase::Move) return;
    if (phase == Phase::Up)
        tracker_.Release(known->second);
    else
        tracker_.Cancel(known->second);
    // Frees the finger number, and must come last because known is used until here.
    fingers_.erase(known);
}

void WebPointerInput::Mouse(Phase phase, double clientX, double clientY) {
    const Engine::Vec2 at = screen_.CssToReference(clientX, clientY);
    switch (phase) {
        case Phase::Down:
            tracker_.Press(kMouseFinger, at);
            mouseDown_ = true;
            break;
        case Phase::Move:
            if (mouseDown_) tracker_.Move(kMouseFinger, at);
            break;
        case Phase::Up:
        case Phase::Cancel:
            // The release is heard on the whole window, so it may belong to a press that began
            // outside the canvas; without a press of ours there is nothing to end.
            if (!mouseDown_) break;
            tracker_.Move(kMouseFinger, at);
            if (phase == Phase::Up)
                tracker_.Release(kMouseFinger);
            else
                tracker_.Cancel(kMouseFinger);
            mouseDown_ = false;
            break;
    }
}

// Cancels what is held and forgets it, so late moves or releases of the same touches and button
// find no match and do nothing. With nothing held it has no effect, so repeated calls are
// harmless.
void WebPointerInput::CancelAll() {
    if (mouseDown_) tracker_.Cancel(kMouseFinger);
    mouseDown_ = false;
    for (const auto& [identifier, finger] : fingers_) tracker_.Cancel(finger);
    fingers_.clear();
}

}  // namespace Platform::Web
