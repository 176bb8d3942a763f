#pragma once

#include <csignal>

namespace Platform::Sdl {

// Catches SIGINT and SIGTERM for as long as it lives, so the frame loop can send the quit
// notification (and the game save) before the process ends. Restores the previous handlers.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    static bool received() { return received_ != 0; }

private:
    static void OnSignal(int);

    static inline volatile std::sig_atomic_t received_ = 0;
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

}  // namespace Platform::Sdl
