#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Render {
class DrawList;
}

namespace Platform::Web {

class WebPlatform;

// A game's part of the page's frame loop: what it draws each frame, and what it does around the tick.
class WebGameFrame {
public:
    virtual ~WebGameFrame() = default;
    // The frame's picture, after the tick.
    virtual void Build(Engine::Render::DrawList& list) = 0;
    // Just before the tick and just after the frame is painted (forwarding journal lines, say).
    virtual void BeforeTick() {}
    virtual void AfterRender() {}
};

// Runs an Orvex game in the page; a program's main returns what it returns. `start` sets the game up
// — its store, its content, `platform.Install()`, its engine scene — and gives its frame. At each
// refresh the pacer holds to the game's frame rate, the platform reads its events, the engine ticks
// (not while the page is hidden), the game draws and the platform paints. A failure while starting
// shows the page's own error naming `programName`; one in the drawing around a frame is logged and
// the next frame tries again (the engine guards the game's own callbacks).
int RunWebGame(const std::string& programName,
               std::function<std::unique_ptr<WebGameFrame>(WebPlatform& platform)> start);
// The same, with what must come before `start` in steps, one a refresh: the page stays responsive
// while the game comes up (no step holds it for long), and the loading screen stays until the game's
// first frame. A step that fails stops the start as `start` failing does.
int RunWebGame(const std::string& programName, std::vector<std::function<void()>> prepare,
               std::function<std::unique_ptr<WebGameFrame>(WebPlatform& platform)> start);

}  // namespace Platform::Web
