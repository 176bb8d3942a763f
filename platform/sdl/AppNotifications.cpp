/*
 * Translates SDL window and application events into the engine's focus and pause notifications.
 * Handle picks the event, and the two setters compare it with the stored state and pass on real
 * changes only. A quit is merely remembered as a flag for the caller to act on.
 */
#include "platform/sdl/AppNotifications.h"

#include "engine/Runtime.h"

namespace Platform::Sdl {

void AppNotifications::SetFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    Engine::Runtime::SendFocus(focused);
}

void AppNotifications::SetPaused(bool paused) {
    // Several events can report the same change, such as RESTORED followed by SHOWN; the repeat
    // stops here.
    if (paused_ == paused) return;
    // Stored before sending, so code run by the notification already sees the new state.
    paused_ = paused;
    Engine::Runtime::SendPause(paused);
}

// The result says the event was recognised, even when it changed nothing.
bool AppNotifications::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocus(true);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocus(false);
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    SetPaused(false);
                    return true;
                case SDL_WINDOWEVENT_CLOSE:
                    quitRequested_ = true;
                    return true;
                default:
                    return false;
            }
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            return true;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quitRequested_ = true;
            return true;
        default:
            return false;
    }
}

}  // namespace Platform::Sdl
