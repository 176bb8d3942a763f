/*
 * A signal only raises a process-wide flag, which the frame loop polls later; the constructor
 * clears it and swaps the handlers in, and the destructor puts the saved ones back.
 */
#include "platform/sdl/QuitSignals.h"

namespace Platform::Sdl {

QuitSignals::QuitSignals() {
    received_ = 0;
    struct sigaction action {};
    action.sa_handler = &QuitSignals::OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInterrupt_);
    sigaction(SIGTERM, &action, &previousTerminate_);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
}

void QuitSignals::OnSignal(int) {
    received_ = 1;
}

}  // namespace Platform::Sdl
