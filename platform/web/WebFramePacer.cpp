#include "platform/web/WebFramePacer.h"

namespace Platform::Web {

namespace {

// How early in its slot a call may come and still run: a quarter of a frame, under half the gap
// between refreshes of a 120 Hz screen and well over a 60 Hz screen's jitter.
constexpr double kEarlyShare = 0.25;

}  // namespace

void WebFramePacer::SetTargetFrameRate(int fps) {
    const double period = fps > 0 ? 1000.0 / fps : 0;
    if (period == periodMs_) return;
    periodMs_ = period;
    started_ = false;
}

bool WebFramePacer::Due(double nowMs) {
    if (periodMs_ <= 0) return true;
    if (!started_) {
        started_ = true;
        nextMs_ = nowMs + periodMs_;
        return true;
    }
    if (nowMs < nextMs_ - periodMs_ * kEarlyShare) return false;
    nextMs_ += periodMs_;
    if (nextMs_ < nowMs) nextMs_ = nowMs + periodMs_;
    return true;
}

}  // namespace Platform::Web
