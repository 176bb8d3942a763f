// orvex-sample on the web: the Orvex sample in a browser tab. Tap the field, type, press SAVE (or
// Enter); the text is there again after a reload. Built only by the emscripten build (web/CMakeLists.txt,
// through platform/web/OrvexWeb.cmake); the page is the web back end's template.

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
#include "engine/SceneLoader.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITraversal.h"
#include "platform/web/KeyValueStoreLocalStorage.h"
#include "platform/web/WebGameLoop.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebTestHooks.h"

namespace {

using namespace Orvex::Samples::Architecture;

// Part of the save's key: one model for every browser, so a browser update keeps the save readable.
constexpr const char* kDeviceModel = "Browser";
// Where the page's content (--preload-file) is mounted.
constexpr const char* kContentFolder = "/content/data";

std::optional<Engine::Render::Rect> ControlRect(const std::string& name) {
    const Engine::UI::Selectable* control = App::SampleProbe::FindControl(name);
    if (!control) return std::nullopt;
    return Engine::UI::UITraversal::ScreenRectOf(control->node());
}

// The sample's frame: its interface, drawn as its window draws it.
class SampleWebFrame final : public Platform::Web::WebGameFrame {
public:
    void Build(Engine::Render::DrawList& list) override { App::SampleFrame::Build(list); }
};

std::unique_ptr<Platform::Web::WebGameFrame> StartSample(Platform::Web::WebPlatform& platform) {
    Engine::Application::SetProductName(App::SampleSession::kProductName);
    Engine::Application::SetDeviceModel(kDeviceModel);
    // The sample's own items in the origin's localStorage, apart from any other game's there.
    Engine::KeyValueStore::Use(Platform::Web::KeyValueStoreLocalStorage::OpenOrMemory(
        {.prefix = std::string(App::SampleSession::kFolderName) + ":"}));
    Content::ContentExample::RegisterAll(kContentFolder);
    platform.Install();
    Platform::Web::WebTestHooks::SetProbes({&App::SampleProbe::State, {}, &ControlRect});
    Engine::SceneLoader::Load(SceneConfigExample::kSceneName);
    return std::make_unique<SampleWebFrame>();
}

}  // namespace

int main() {
    return Platform::Web::RunWebGame("orvex-sample", &StartSample);
}
