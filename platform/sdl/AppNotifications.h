#pragma once

#include <SDL.h>

namespace Platform::Sdl {

// Window and application events as the engine's notifications: focus lost/gained, minimise/restore
// (and a phone's background/foreground) as pause/resume, and the quit request. Each change is sent
// once, through Engine::Runtime, so the game manager saves when its switches say so.
class AppNotifications {
public:
    // True when the event was one of these.
    bool Handle(const SDL_Event& event);

    // A quit was asked for (window closed, SDL_QUIT, app terminating); the caller sends it.
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    bool focused() const { return focused_; }
    bool paused() const { return paused_; }

private:
    void SetFocus(bool focused);
    void SetPaused(bool paused);

    bool focused_ = true;
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace Platform::Sdl
