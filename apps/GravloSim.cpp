// gravlo-sim: the game headless, on the shipped content, driven frame by frame.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "framework/Game.h"
#include "game/architecture/SceneConfigGravlo.h"

namespace {

struct Options {
    std::filesystem::path content = Gravlo::Content::DefaultContentFolder();
    float dt = 1.0f / 60.0f;
    long frameLimit = 600;
};

[[noreturn]] void Usage(int status) {
    std::fprintf(status == 0 ? stdout : stderr,
                 "usage: gravlo-sim [--content DIR] [--dt SECONDS] [--frames N]\n"
                 "  Runs the game headless until it is initialised and prints the frame.\n");
    std::exit(status);
}

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(2);
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") Usage(0);
        else if (arg == "--content") options.content = value();
        else if (arg == "--dt") options.dt = std::stof(value());
        else if (arg == "--frames") options.frameLimit = std::stol(value());
        else Usage(2);
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    Gravlo::Content::RegisterAll(options.content);
    Engine::SceneLoader::Load(Gravlo::Architecture::SceneConfigGravlo::kSceneName);
    for (long frame = 1; frame <= options.frameLimit; ++frame) {
        Engine::Runtime::Tick(options.dt);
        if (Orvex::Architecture::Game::state() == Orvex::Architecture::State::Initialized) {
            std::printf("Initialized at frame %ld\n", frame);
            return 0;
        }
    }
    std::fprintf(stderr, "gravlo-sim: not initialised after %ld frames\n", options.frameLimit);
    return 1;
}
