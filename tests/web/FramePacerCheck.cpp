// Runs the web build's frame pacer over the browser's calls at the given times and prints, for each
// call, 1 when it runs a frame and 0 when it skips:
//   FramePacerCheck FPS TIME_MS,TIME_MS,...
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/web/WebFramePacer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: FramePacerCheck FPS TIME_MS,TIME_MS,...\n");
        return 2;
    }
    Platform::Web::WebFramePacer pacer;
    pacer.SetTargetFrameRate(std::atoi(argv[1]));
    std::istringstream times(argv[2]);
    std::string time;
    while (std::getline(times, time, ',')) std::printf("%d\n", pacer.Due(std::stod(time)) ? 1 : 0);
    return 0;
}
