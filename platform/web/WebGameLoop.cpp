#include "platform/web/WebGameLoop.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/render/DrawList.h"
#include "platform/web/WebFramePacer.h"
#include "platform/web/WebPlatform.h"

namespace Platform::Web {

namespace {

// A frame after a stall (a background tab, a debugger) counts as this long at most, so nothing jumps
// through the stage.
constexpr double kLongestFrame = 0.1;

struct Loop {
    std::string programName;
    std::vector<std::function<void()>> prepare;
    std::size_t prepared = 0;
    std::function<std::unique_ptr<WebGameFrame>(WebPlatform& platform)> start;
    WebPlatform platform;
    WebFramePacer pacer;
    Engine::Render::DrawList list;
    std::unique_ptr<WebGameFrame> game;
    double last = 0;

    // One step of the start a refresh, then the game itself; false when a step failed.
    bool Start() {
        try {
            if (prepared < prepare.size()) {
                prepare[prepared++]();
                return true;
            }
            game = start(platform);
            last = emscripten_get_now();
        } catch (const std::exception& error) {
            const std::string message = programName + " cannot start: " + error.what();
            Engine::Log::Error(message);
            EM_ASM({ OrvexHost.fatal(UTF8ToString($0)); }, error.what());
            return false;
        }
        return true;
    }

    void Frame() {
        if (!game) {
            if (!Start()) emscripten_cancel_main_loop();
            return;
        }
        const double now = emscripten_get_now();
        pacer.SetTargetFrameRate(Engine::Application::targetFrameRate());
        if (!pacer.Due(now)) return;
        const double dt = std::min((now - last) / 1000.0, kLongestFrame);
        last = now;
        platform.BeginFrame();
        game->BeforeTick();
        if (!platform.paused()) Engine::Runtime::Tick(static_cast<float>(dt));
        game->Build(list);
        platform.Render(list);
        game->AfterRender();
        platform.AfterFrame();
    }
};

std::unique_ptr<Loop>& Running() {
    static std::unique_ptr<Loop> loop;
    return loop;
}

void RunFrame() {
    try {
        Running()->Frame();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Frame failed: ") + error.what());
    }
}

}  // namespace

int RunWebGame(const std::string& programName,
               std::function<std::unique_ptr<WebGameFrame>(WebPlatform& platform)> start) {
    return RunWebGame(programName, {}, std::move(start));
}

int RunWebGame(const std::string& programName, std::vector<std::function<void()>> prepare,
               std::function<std::unique_ptr<WebGameFrame>(WebPlatform& platform)> start) {
    auto loop = std::make_unique<Loop>();
    loop->programName = programName;
    loop->prepare = std::move(prepare);
    loop->start = std::move(start);
    // With nothing to prepare the game starts at once, inside main, as before.
    if (loop->prepare.empty() && !loop->Start()) return 1;
    Running() = std::move(loop);
    // Called at every refresh (requestAnimationFrame); main returns and the runtime stays.
    emscripten_set_main_loop(RunFrame, 0, false);
    return 0;
}

}  // namespace Platform::Web
