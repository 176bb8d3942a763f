#pragma once

#include "engine/Connection.h"

namespace Gravlo::Render {

// When the attempt last ended, as the pictures that answer it need: the win's celebration and the
// hit's shake and flash. Times are on the real clock, so a paused game still finishes them.
class RoundFeedback {
public:
    RoundFeedback();
    RoundFeedback(const RoundFeedback&) = delete;
    RoundFeedback& operator=(const RoundFeedback&) = delete;

    // Seconds since the last win or hit; negative when there was none.
    double SinceWin(double now) const { return winAt_ < 0 ? -1 : now - winAt_; }
    double SinceHit(double now) const { return hitAt_ < 0 ? -1 : now - hitAt_; }
    // Whether a stage was won since the last call.
    bool TakeWin();

private:
    double winAt_ = -1;
    double hitAt_ = -1;
    bool winPending_ = false;
    Engine::Connection win_;
    Engine::Connection loss_;
};

}  // namespace Gravlo::Render
