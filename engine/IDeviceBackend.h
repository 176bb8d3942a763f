#pragma once

#include <string>

namespace Engine {

// What a platform does for the device services.
class IDeviceBackend {
public:
    virtual ~IDeviceBackend() = default;

    virtual void Vibrate() = 0;
    // Receives only addresses Device::OpenURL has already checked.
    virtual void OpenURL(const std::string& url) = 0;
};

}  // namespace Engine
