/*
 * Registers one shared set of headless audio, device and touch backends with the engine.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/AudioOutput.h"
#include "engine/Device.h"
#include "engine/Input.h"

namespace Platform::Headless {

HeadlessPlatform::HeadlessPlatform() = default;

HeadlessPlatform& HeadlessPlatform::Install() {
    // A function-local static, so the pointers handed over below stay valid after return and
    // repeated calls share one object.
    static HeadlessPlatform platform;
    Engine::AudioOutput::SetBackend(&platform.audio_);
    Engine::Device::SetBackend(&platform.device_);
    Engine::Input::SetSource(&platform.touches_.tracker());
    return platform;
}

void HeadlessPlatform::Clear() {
    audio_.Clear();
    device_.Clear();
    touches_.Clear();
}

}  // namespace Platform::Headless
