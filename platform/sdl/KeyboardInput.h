#pragma once

#include <SDL.h>

#include "engine/ITextInputBackend.h"
#include "platform/sdl/PointerInput.h"

namespace Platform::Sdl {

// The keyboard for the engine's focused text field: SDL's text events and the editing keys become the
// field's edits, and SDL's text input runs only while a field has the focus (SDL starts it by default;
// on a phone it opens the on-screen keyboard, on a desktop it places the IME's candidates at the field).
class KeyboardInput final : public Engine::ITextInputBackend {
public:
    explicit KeyboardInput(const PointerInput& pointer);

    // True when the event was keyboard text or an editing key for the focused field.
    bool Handle(const SDL_Event& event);

    void Start(const Engine::TextInputRequest& request) override;
    void Update(const Engine::TextInputRequest& request) override;
    void Stop() override;

private:
    bool HandleKey(const SDL_KeyboardEvent& key);
    void PlaceCandidates(const Engine::Render::Rect& rect);

    const PointerInput& pointer_;
    bool active_ = false;
};

}  // namespace Platform::Sdl
