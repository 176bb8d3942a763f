#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"

namespace Engine {

// A full-screen video the game plays (a rewarded ad), as a back end sees it. The service that plays
// videos sets itself as the player; the back end asks what is on screen, covers the frame with the
// game's cover and may end the video early. Nothing plays until a player is set.
class FullScreenVideo {
public:
    struct Playback {
        double remainingSeconds;
        double totalSeconds;
    };

    struct Player {
        std::function<std::optional<Playback>()> playback;  // the video on screen, if any
        std::function<void()> skip;                         // ends it as skipped, on the main thread
    };

    // How the cover looks: the labels and the picture's art are the game's; the defaults name no game.
    // An empty label is left out.
    struct Cover {
        std::string heading = "REWARDED VIDEO";
        std::string caption;  // on the picture, what the video is about; none by default
        std::string watchHint = "Watch to the end to get your reward";
        std::string skipHint = "Skipping gives no reward";
        // Draws the picture into its frame (reference pixels); none: a plain panel with a play mark.
        std::function<void(const Render::Rect& frame, Render::DrawList& out)> art;
    };

    static void SetPlayer(Player player);
    static void SetCover(Cover cover);
    static const Cover& cover() { return cover_; }

    static std::optional<Playback> playback();
    // Does nothing without a player.
    static void Skip();

    // Forgets the player and the cover; Runtime::Reset runs it.
    static void Reset();

private:
    static Player player_;
    static Cover cover_;
};

}  // namespace Engine
