/*
 * Feeds typed text and editing keys to the engine's text field while input is active. Start and
 * Stop switch SDL's text input and the active flag together, and Handle ignores events outside
 * that span. Start and Update also tell SDL where the field lies in the window.
 */
#include "platform/sdl/KeyboardInput.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/TextInput.h"

namespace Platform::Sdl {

namespace {

using Kind = Engine::TextInputEvent::Kind;

const std::map<SDL_Keycode, Kind> kEditingKeys = {
    {SDLK_BACKSPACE, Kind::Backspace}, {SDLK_DELETE, Kind::Delete},   {SDLK_LEFT, Kind::Left},
    {SDLK_RIGHT, Kind::Right},         {SDLK_HOME, Kind::Home},       {SDLK_END, Kind::End},
    {SDLK_RETURN, Kind::Submit},       {SDLK_KP_ENTER, Kind::Submit}, {SDLK_ESCAPE, Kind::Dismiss},
};

// SDL's clipboard text, freed when done; empty when there is none.
std::string ClipboardText() {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

}  // namespace

// The pointer input is held by reference for its coordinate mapping, so it must outlive this
// object.
KeyboardInput::KeyboardInput(const PointerInput& pointer) : pointer_(pointer) {
    SDL_StopTextInput();
}

bool KeyboardInput::Handle(const SDL_Event& event) {
    if (!active_) return false;
    switch (event.type) {
        case SDL_TEXTINPUT:
            Engine::TextInput::Push(Engine::TextInputEvent::Insert(event.text.text));
            return true;
        case SDL_TEXTEDITING:  // an IME's unfinished word: its own window shows it
            // Reported as handled though nothing is pushed; the finished word arrives as
            // SDL_TEXTINPUT.
            return true;
        case SDL_KEYDOWN:
            return HandleKey(event.key);
        default:
            return false;
    }
}

bool KeyboardInput::HandleKey(const SDL_KeyboardEvent& key) {
    // Ctrl or the GUI key (Command on a Mac) counts, so paste works with either.
    const bool command = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    if (command && key.keysym.sym == SDLK_v) {
        Engine::TextInput::Push(Engine::TextInputEvent::Insert(ClipboardText()));
        return true;
    }
    const auto edit = kEditingKeys.find(key.keysym.sym);
    // Ordinary letters end here unhandled; their text comes separately as SDL_TEXTINPUT, so
    // pushing them here would insert them twice.
    if (edit == kEditingKeys.end()) return false;
    Engine::TextInput::Push(Engine::TextInputEvent::Key(edit->second));
    return true;
}

void KeyboardInput::Start(const Engine::TextInputRequest& request) {
    // The rectangle is set before text input starts, so SDL already knows the field's place when
    // it opens a keyboard or candidate list.
    PlaceCandidates(request.rect);
    SDL_StartTextInput();
    active_ = true;
}

void KeyboardInput::Update(const Engine::TextInputRequest& request) {
    PlaceCandidates(request.rect);
}

void KeyboardInput::Stop() {
    SDL_StopTextInput();
    active_ = false;
}

void KeyboardInput::PlaceCandidates(const Engine::Render::Rect& rect) {
    // Both corners are mapped and the size taken from their difference, so the window's scale
    // applies to width and height as well as to position.
    const Engine::Vec2 from = pointer_.ToWindow({rect.x, rect.y});
    const Engine::Vec2 to = pointer_.ToWindow({rect.xMax(), rect.yMax()});
    SDL_Rect window{static_cast<int>(std::lround(from.x)), static_cast<int>(std::lround(from.y)),
                    static_cast<int>(std::lround(to.x - from.x)),
                    static_cast<int>(std::lround(to.y - from.y))};
    SDL_SetTextInputRect(&window);
}

}  // namespace Platform::Sdl
