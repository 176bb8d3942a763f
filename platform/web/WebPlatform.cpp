/*
 * Connects the browser's parts to the engine's global hooks and runs them around each frame.
 * Install points the hooks at members of this object, and the destructor clears those that still
 * point there. In a frame BeginFrame measures the screen first, Render draws with that size, and
 * AfterFrame gives the music its time slice.
 */
#include "platform/web/WebPlatform.h"

#include "engine/AudioOutput.h"
#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/MusicMaker.h"
#include "engine/Screen.h"
#include "platform/web/WebTestHooks.h"

namespace Platform::Web {

WebPlatform::WebPlatform() {
    screen_.Update();
}

WebPlatform::~WebPlatform() {
    if (!installed_) return;
    // Detach only what is still ours: a reset may have installed something else since.
    if (Engine::AudioOutput::backend() == &audio_) Engine::AudioOutput::SetBackend(nullptr);
    // Compared with our own member, as above, so a replacement stays in place.
    if (Engine::Device::backend() == &device_) Engine::Device::SetBackend(nullptr);
    if (Engine::Input::source() == &pointer_.tracker()) Engine::Input::SetSource(nullptr);
    if (WebTestHooks::screen() == &screen_) WebTestHooks::Install(nullptr);
}

void WebPlatform::Install() {
    Engine::AudioOutput::SetBackend(&audio_);
    Engine::Device::SetBackend(&device_);
    Engine::Input::SetSource(&pointer_.tracker());
    pointer_.Listen();
    textInput_.Install();
    notifications_.SetFocusLostHook([this] { pointer_.CancelAll(); });
    notifications_.Listen();
    WebTestHooks::Install(&screen_);
    installed_ = true;
}

void WebPlatform::BeginFrame() {
    screen_.Update();
    Engine::Screen::Set(screen_.letterbox().frameHeight(), screen_.safeInsets());
}

void WebPlatform::Render(const Engine::Render::DrawList& list) {
    // Must come before Draw, which writes the shake into the frame's header.
    renderer_.SetShake(device_.shakeOffset());
    renderer_.Draw(list);
}

void WebPlatform::AfterFrame() {
    audio_.MakeMusic(Engine::MusicMaker::kMsAFrame);
}

}  // namespace Platform::Web
