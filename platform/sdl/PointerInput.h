#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "engine/Math.h"
#include "engine/TouchTracker.h"
#include "platform/sdl/Letterbox.h"

namespace Platform::Sdl {

// Turns SDL's mouse and touch events into fingers on the engine's touch tracker, in reference pixels.
// The left mouse button is finger 0; real touches take 1, 2, … (lowest free first). SDL's synthetic
// duplicates — mouse events made from touches and touches made from the mouse — are ignored.
class PointerInput {
public:
    static constexpr int kMouseFinger = 0;

    // Window size in SDL's window coordinates and the renderer's output size in pixels (they differ
    // on high-DPI screens), with the letterbox of that output.
    void SetGeometry(int windowWidth, int windowHeight, int outputWidth, int outputHeight);
    const Letterbox& letterbox() const { return letterbox_; }

    // True when the event was a pointer event (used or deliberately ignored).
    bool Handle(const SDL_Event& event);

    // A pointer event for something drawn over the game that takes the pointer itself: a press, move
    // or release of the left button or of any finger, in reference pixels. None for other events and
    // for SDL's synthetic duplicates. The fingers of the game are not touched.
    struct Pointing {
        enum class Phase { Down, Move, Up };
        Phase phase;
        Engine::Vec2 at;
    };
    std::optional<Pointing> Locate(const SDL_Event& event) const;
    // Where a reference point lies in window coordinates (the inverse of what Locate does for the mouse).
    Engine::Vec2 ToWindow(Engine::Vec2 reference) const;
    static bool IsPointerEvent(const SDL_Event& event);
    // Lifts every finger as canceled: the window lost focus, so no release will come.
    void CancelAll();

    // The fingers the pointer moves: its own until FeedInto names others (a script's, so that a
    // click pushed by the script reaches the game as a player's would).
    Engine::TouchTracker& tracker() { return *tracker_; }
    void FeedInto(Engine::TouchTracker& tracker) { tracker_ = &tracker; }

    PointerInput() = default;
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

private:
    Engine::Vec2 FromWindow(float x, float y) const;
    Engine::Vec2 FromNormalized(float x, float y) const;
    int FingerFor(SDL_FingerID id);

    Engine::TouchTracker ownTracker_;
    Engine::TouchTracker* tracker_ = &ownTracker_;
    Letterbox letterbox_{540, 960};
    Engine::Vec2 windowToOutput_{1, 1};
    Engine::Vec2 outputSize_{540, 960};
    std::map<SDL_FingerID, int> fingers_;
    bool mouseDown_ = false;
};

}  // namespace Platform::Sdl
