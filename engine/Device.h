#pragma once

#include <string>

#include "engine/ResetHook.h"

namespace Engine {

class IDeviceBackend;

// Vibration and the system browser, through the installed back end (not owned). Without one,
// Vibrate does nothing and OpenURL reports false.
class Device {
public:
    static void SetBackend(IDeviceBackend* backend) { backend_ = backend; }
    static IDeviceBackend* backend() { return backend_; }

    // One vibration with the platform's default pattern.
    static void Vibrate();
    // Hands an http:// or https:// address to the browser; anything else is refused with an error
    // line, so no other scheme (file:, javascript:, intents) reaches the platform. True when handed over.
    static bool OpenURL(const std::string& url);
    static bool IsWebAddress(const std::string& url);

    static void Reset() { backend_ = nullptr; }

private:
    static inline IDeviceBackend* backend_ = nullptr;
    static inline const ResetHook resetHook_{&Device::Reset, ResetHook::Phase::Engine};
};

}  // namespace Engine
