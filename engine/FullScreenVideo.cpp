#include "engine/FullScreenVideo.h"

#include "engine/ResetHook.h"

namespace Engine {

namespace {

const ResetHook kFullScreenVideoReset{&FullScreenVideo::Reset, ResetHook::Phase::Engine};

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
