#pragma once

#include <optional>

#include "engine/FullScreenVideo.h"
#include "engine/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

namespace Platform::Sdl {

// The rewarded video as the window shows it. While the game's video player (Engine::FullScreenVideo)
// plays one, the whole frame is covered by the video's stand-in: the game's cover (its labels and the
// picture's art, neutral when it sets none), a countdown of the seconds left and a skip button.
// Watching to the end lets the player report Finished itself; a tap on skip ends it as Skipped.
// Everything is in reference pixels and needs no window, so a test can check what is drawn and what a
// tap does.
class AdOverlay {
public:
    static constexpr Engine::Render::Rect kSkipButton{772, 54, 260, 144};
    // Where the picture goes; the game's art is drawn into it.
    static constexpr Engine::Render::Rect kPicture{100, 420, 880, 495};

    using Playback = Engine::FullScreenVideo::Playback;

    // The video on screen; none while nothing plays, or for one that ends at once (a placement that
    // was not ready fails in the next frame without ever being watched).
    static std::optional<Playback> Current();

    // The cover for `playback`, as the game set it (Engine::FullScreenVideo::cover), appended to `out`.
    static void Build(const Playback& playback, Engine::Render::DrawList& out);
    // The seconds shown: whole seconds left, rounded up, so the count reads 1 until the very end.
    static int SecondsShown(const Playback& playback);

    // The pointer while the cover is up: a press and a release both on the skip button skip the video.
    void PointerDown(Engine::Vec2 at);
    void PointerUp(Engine::Vec2 at);
    // Forgets a press (the cover went away, or the pointer left the window).
    void Cancel() { skipPressed_ = false; }
    bool skipPressed() const { return skipPressed_; }

    // Ends the video on screen as skipped (a tap on skip, or the back key). The player answers at
    // once, on the calling (main) thread; an error from the answer is logged, not thrown into the
    // window's event loop.
    static void Skip();

private:
    bool skipPressed_ = false;
};

}  // namespace Platform::Sdl
