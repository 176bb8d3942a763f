#pragma once

namespace Platform::Web {

// Holds the game to its frame rate on screens that refresh faster (90, 120, 144 Hz): the browser calls
// once per refresh, and a call before the next frame's slot is skipped. A call a little early still
// runs, so a 60 Hz screen whose refreshes jitter keeps every frame; after a stall (a background tab,
// a debugger) the slots start afresh rather than rushing frames to catch up.
class WebFramePacer {
public:
    // A rate of 0 or less runs a frame at every call.
    void SetTargetFrameRate(int fps);
    // Whether the call at `nowMs` (milliseconds) runs a frame; true moves on to the next slot.
    bool Due(double nowMs);

private:
    double periodMs_ = 0;
    double nextMs_ = 0;
    bool started_ = false;
};

}  // namespace Platform::Web
