#pragma once

// A child process that writes in a loop and is killed (SIGKILL) at a chosen moment: what a save must
// survive. The child reports the number of every write that has returned; the kill comes once it has
// reported `killAfter`.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace Testing {

struct KilledWriter {
    long lastReported = -1;  // the last write known to have returned
    bool killed = false;     // false when the child stopped on its own
};

// `writeLoop` runs in the child and never returns; it calls its argument with n after write n.
inline KilledWriter KillWhileWriting(const std::function<void(const std::function<void(long)>&)>& writeLoop,
                                     long killAfter) {
    KilledWriter result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return result;
    const pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) {
        close(pipeEnds[0]);
        const int report = pipeEnds[1];
        writeLoop([report](long n) {
            if (write(report, &n, sizeof n) != sizeof n) _exit(1);
        });
        _exit(0);
    }
    close(pipeEnds[1]);
    long reported = -1;
    while (result.lastReported < killAfter &&
           read(pipeEnds[0], &reported, sizeof reported) == sizeof reported)
        result.lastReported = reported;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    result.killed = WIFSIGNALED(status);
    return result;
}

}  // namespace Testing
