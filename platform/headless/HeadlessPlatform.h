#pragma once

#include "engine/ResetHook.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/ScriptedTouches.h"

namespace Platform::Headless {

// The back end without a window: recorded sound and device calls and scripted touches. Install plugs
// all of it into the engine; Runtime::Reset unplugs it and clears what it recorded, so each test
// that wants it calls Install again.
class HeadlessPlatform {
public:
    static HeadlessPlatform& Install();

    HeadlessAudio& audio() { return audio_; }
    HeadlessDevice& device() { return device_; }
    ScriptedTouches& touches() { return touches_; }

    void Clear();

private:
    HeadlessPlatform();

    HeadlessAudio audio_;
    HeadlessDevice device_;
    ScriptedTouches touches_;
    Engine::ResetHook resetHook_{[this] { Clear(); }};
};

}  // namespace Platform::Headless
