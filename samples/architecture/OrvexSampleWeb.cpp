// orvex-sample on the web: the Orvex sample in a browser tab. Tap the field, type, press SAVE (or
// Enter); the text is there again after a reload. Built only by the emscripten build (web/CMakeLists.txt,
// through platform/web/OrvexWeb.cmake); the page is the web back end's template.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "SceneConfigExample.h"
#include "app/SampleFrame.h"
#include "app/SampleProbe.h"
#include "app/SampleSession.h"
#include "content/ContentExample.h"
#include "engine/Application.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITraversal.h"
#include "platform/web/KeyValueStoreLocalStorage.h"
#include "platform/web/WebFramePacer.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebTestHooks.h"

namespace {

using namespace Orvex::Samples::Architecture;

// Part of the save's key: one model for every browser, so a browser update keeps the save readable.
constexpr const char* kDeviceModel = "Browser";
// Where the page's content (--preload-file) is mounted.
constexpr const char* kContentFolder = "/content/data";
// A frame after a stall (a background tab) counts as this long at most.
constexpr double kLongestFrame = 0.1;

std::optional<Engine::Render::Rect> ControlRect(const std::string& name) {
    const Engine::UI::Selectable* control = App::SampleProbe::FindControl(name);
    if (!control) return std::nullopt;
    return Engine::UI::UITraversal::ScreenRectOf(control->node());
}

class WebSample {
public:
    WebSample() {
        Engine::Application::SetProductName(App::SampleSession::kProductName);
        Engine::Application::SetDeviceModel(kDeviceModel);
        // The sample's own items in the origin's localStorage, apart from any other game's there.
        Engine::KeyValueStore::Use(Platform::Web::KeyValueStoreLocalStorage::OpenOrMemory(
            {.prefix = std::string(App::SampleSession::kFolderName) + ":"}));
        Content::ContentExample::RegisterAll(kContentFolder);
        platform_.Install();
        Platform::Web::WebTestHooks::SetProbes({&App::SampleProbe::State, {}, &ControlRect});
        Engine::SceneLoader::Load(SceneConfigExample::kSceneName);
        last_ = emscripten_get_now();
    }

    void Frame() {
        const double now = emscripten_get_now();
        pacer_.SetTargetFrameRate(Engine::Application::targetFrameRate());
        if (!pacer_.Due(now)) return;
        const double dt = std::min((now - last_) / 1000.0, kLongestFrame);
        last_ = now;
        platform_.BeginFrame();
        if (!platform_.paused()) Engine::Runtime::Tick(static_cast<float>(dt));
        App::SampleFrame::Build(list_);
        platform_.Render(list_);
    }

private:
    Platform::Web::WebPlatform platform_;
    Platform::Web::WebFramePacer pacer_;
    Engine::Render::DrawList list_;
    double last_ = 0;
};

std::unique_ptr<WebSample>& Sample() {
    static std::unique_ptr<WebSample> sample;
    return sample;
}

void RunFrame() {
    try {
        Sample()->Frame();
    } catch (const std::exception& error) {
        // The frame loop guards the game's own callbacks; this is the drawing around it.
        Engine::Log::Error(std::string("Frame failed: ") + error.what());
    }
}

}  // namespace

int main() {
    try {
        Sample() = std::make_unique<WebSample>();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("orvex-sample cannot start: ") + error.what());
        EM_ASM({ OrvexHost.fatal(UTF8ToString($0)); }, error.what());
        return 1;
    }
    emscripten_set_main_loop(RunFrame, 0, false);
    return 0;
}
