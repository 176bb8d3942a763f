#include "platform/sdl/SdlPlatform.h"

#include "engine/AudioOutput.h"
#include "engine/Device.h"
#include "engine/Input.h"

namespace Platform::Sdl {

SdlPlatform::SdlPlatform(const Options& options)
    : window_(options.window), fonts_(options.font), renderer_(window_.renderer(), fonts_) {
    UpdateGeometry();
}

SdlPlatform::~SdlPlatform() {
    if (!installed_) return;
    // Detach only what is still ours: a test or a reset may have installed something else since.
    if (Engine::AudioOutput::backend() == &audio_) Engine::AudioOutput::SetBackend(nullptr);
    if (Engine::Device::backend() == &device_) Engine::Device::SetBackend(nullptr);
    if (pointerInstalled_ && Engine::Input::source() == &pointer_.tracker()) Engine::Input::SetSource(nullptr);
}

void SdlPlatform::Install(bool pointerInput) {
    Engine::AudioOutput::SetBackend(&audio_);
    Engine::Device::SetBackend(&device_);
    if (pointerInput) Engine::Input::SetSource(&pointer_.tracker());
    installed_ = true;
    pointerInstalled_ = pointerInput;
}

void SdlPlatform::UpdateGeometry() {
    const SDL_Point windowSize = window_.windowSize(), output = window_.outputSize();
    pointer_.SetGeometry(windowSize.x, windowSize.y, output.x, output.y);
}

bool SdlPlatform::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED))
            UpdateGeometry();
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            pointer_.CancelAll();  // the release would go to another window
        if (!pointer_.Handle(event)) notifications_.Handle(event);
    }
    if (QuitSignals::received()) notifications_.RequestQuit();
    return notifications_.quitRequested();
}

void SdlPlatform::Render(const Engine::Render::DrawList& list) {
    const SDL_Point output = window_.outputSize();
    renderer_.SetOutput(output.x, output.y, device_.shakeOffset());
    renderer_.Draw(list);
}

std::filesystem::path SdlPlatform::PrefPath() {
    char* path = SDL_GetPrefPath(nullptr, "gravlo");
    if (!path) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace Platform::Sdl
