/*
 * Converts SDL mouse and touch events to reference pixels and feeds them to a touch tracker as
 * numbered fingers. SetGeometry has to follow a change of window or output size: mouse positions
 * arrive in window pixels and touches as fractions, and both pass through output pixels and the
 * letterbox. Handle updates the tracker together with the record of what is held, mouseDown_ and
 * fingers_. Locate converts the same events without changing either, and CancelAll empties that
 * record.
 */
#include "platform/sdl/PointerInput.h"

#include <algorithm>

namespace Platform::Sdl {

void PointerInput::SetGeometry(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    letterbox_ = Letterbox(outputWidth, outputHeight);
    // A 540-wide window with a 1080-wide output gives 2, so x = 100 in the window is 200 in the
    // output. The max keeps a zero-sized window from dividing by zero.
    windowToOutput_ = {static_cast<float>(outputWidth) / static_cast<float>(std::max(windowWidth, 1)),
                       static_cast<float>(outputHeight) / static_cast<float>(std::max(windowHeight, 1))};
    outputSize_ = {static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
}

Engine::Vec2 PointerInput::FromWindow(float x, float y) const {
    return letterbox_.ToReference({x * windowToOutput_.x, y * windowToOutput_.y});
}

Engine::Vec2 PointerInput::ToWindow(Engine::Vec2 reference) const {
    const Engine::Vec2 output = letterbox_.ToOutput(reference);
    return {output.x / windowToOutput_.x, output.y / windowToOutput_.y};
}

// Touches come as fractions of the window, so 0.5 on a 1080-wide output is pixel 540.
Engine::Vec2 PointerInput::FromNormalized(float x, float y) const {
    return letterbox_.ToReference({x * outputSize_.x, y * outputSize_.y});
}

// A touch keeps its number while it stays in fingers_; a new one takes the lowest number free, so
// with 1 and 3 held it gets 2.
int PointerInput::FingerFor(SDL_FingerID id) {
    if (const auto known = fingers_.find(id); known != fingers_.end()) return known->second;
    int finger = kMouseFinger + 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [finger](const auto& entry) { return entry.second == finger; }))
        ++finger;
    fingers_.emplace(id, finger);
    return finger;
}

bool PointerInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return true;
            const Engine::Vec2 at = FromWindow(static_cast<float>(button.x), static_cast<float>(button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                tracker_->Press(kMouseFinger, at);
                mouseDown_ = true;
            } else if (mouseDown_) {
                // Release takes no position, so the finger is first moved to where the button came
                // up. A button-up without a recorded press, as after CancelAll, does nothing.
                tracker_->Move(kMouseFinger, at);
                tracker_->Release(kMouseFinger);
                mouseDown_ = false;
            }
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
                tracker_->Move(kMouseFinger, FromWindow(static_cast<float>(event.motion.x),
                                                        static_cast<float>(event.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& touch = event.tfinger;
            if (touch.touchId == SDL_MOUSE_TOUCHID) return true;
            const Engine::Vec2 at = FromNormalized(touch.x, touch.y);
            if (event.type == SDL_FINGERDOWN) {
                tracker_->Press(FingerFor(touch.fingerId), at);
            } else if (const auto known = fingers_.find(touch.fingerId); known != fingers_.end()) {
                // Only touches already pressed get here: a plain lookup instead of FingerFor keeps
                // a motion that follows CancelAll from starting a finger without a press.
                tracker_->Move(known->second, at);
                if (event.type == SDL_FINGERUP) {
                    tracker_->Release(known->second);
                    // Frees the number for the next touch; Release above still reads the entry, so
                    // this goes last.
                    fingers_.erase(known);
                }
            }
            return true;
        }
        default:
            return false;
    }
}

// Includes the wheel, for which Handle returns false and Locate returns nothing.
bool PointerInput::IsPointerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return true;
        default:
            return false;
    }
}

std::optional<PointerInput::Pointing> PointerInput::Locate(const SDL_Event& event) const {
    using Phase = Pointing::Phase;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return Pointing{event.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up,
                            FromWindow(static_cast<float>(button.x), static_cast<float>(button.y))};
        }
        // Reported whether or not the button is held, unlike in Handle.
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return Pointing{Phase::Move, FromWindow(static_cast<float>(event.motion.x),
                                                    static_cast<float>(event.motion.y))};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& touch = event.tfinger;
            if (touch.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            const Phase phase = event.type == SDL_FINGERDOWN ? Phase::Down
                                : event.type == SDL_FINGERUP ? Phase::Up
                                                             : Phase::Move;
            return Pointing{phase, FromNormalized(touch.x, touch.y)};
        }
        default:
            return std::nullopt;
    }
}

void PointerInput::CancelAll() {
    if (mouseDown_) tracker_->Cancel(kMouseFinger);
    mouseDown_ = false;
    for (const auto& [id, finger] : fingers_) tracker_->Cancel(finger);
    // Later motions and releases of these touches find no entry and are dropped until a new press.
    fingers_.clear();
}

}  // namespace Platform::Sdl
