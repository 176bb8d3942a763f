#include "engine/FullScreenVideo.h"

#include "engine/Runtime.h"

namespace Engine {

namespace {

[[maybe_unused]] const bool kFullScreenVideoResetHook =
    (Runtime::AddResetHook(&FullScreenVideo::Reset), true);

}  // namespace

// Defined here, not inline in the class: a nested struct's member initialisers are not usable there.
FullScreenVideo::Player FullScreenVideo::player_;
FullScreenVideo::Cover FullScreenVideo::cover_;

void FullScreenVideo::SetPlayer(Player player) {
    player_ = std::move(player);
}

void FullScreenVideo::SetCover(Cover cover) {
    cover_ = std::move(cover);
}

std::optional<FullScreenVideo::Playback> FullScreenVideo::playback() {
    if (!player_.playback) return std::nullopt;
    return player_.playback();
}

void FullScreenVideo::Skip() {
    if (player_.skip) player_.skip();
}

void FullScreenVideo::Reset() {
    player_ = {};
    cover_ = {};
}

}  // namespace Engine
