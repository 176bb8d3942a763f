#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Runtime.h"

namespace Orvex::Architecture {

// The entry point component of the first engine scene: launches the game before its first frame and
// turns the application's pause, focus and quit notifications into saves, hooks and events.
class GameManager : public Engine::Component {
public:
    int targetFPS = 60;
    bool saveOnPause = false;
    bool saveOnUnfocus = true;
    bool saveOnExit = true;

    static inline Engine::StaticEvent<> OnApplicationPausedEvent;
    static inline Engine::StaticEvent<> OnApplicationUnpausedEvent;
    static inline Engine::StaticEvent<> OnApplicationFocusedEvent;
    static inline Engine::StaticEvent<> OnApplicationUnfocusedEvent;
    static inline Engine::StaticEvent<> OnApplicationQuitEvent;

    void Start() final;
    void OnApplicationPause(bool paused) final;
    void OnApplicationFocus(bool focused) final;
    void OnApplicationQuit() final;

protected:
    virtual void OnGameLaunched() {}
    virtual void OnApplicationPaused() {}
    virtual void OnApplicationUnpaused() {}
    virtual void OnApplicationFocused() {}
    virtual void OnApplicationUnfocused() {}
    virtual void OnApplicationQuitted() {}
};

}  // namespace Orvex::Architecture
