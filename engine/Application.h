/*
 * Holds three process-wide values in static members: setters overwrite them, getters return the
 * current one, and Reset puts back the values the members start with.
 */
#pragma once

#include <string>

namespace Engine {

// Facts about the running application and device, set by the platform back end at launch.
class Application {
public:
    // Refers to the shared string itself, so a reference kept by a caller reads the new text after
    // SetProductName or Reset.
    static const std::string& productName() { return productName_; }
    static void SetProductName(std::string name) { productName_ = std::move(name); }
    static const std::string& deviceModel() { return deviceModel_; }
    static void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static void Reset() {
        productName_ = kDefaultProductName;
        deviceModel_ = "Desktop";
        targetFrameRate_ = -1;
    }

private:
    static constexpr const char* kDefaultProductName = "Gravlo";
    static inline std::string productName_ = kDefaultProductName;
    static inline std::string deviceModel_ = "Desktop";
    static inline int targetFrameRate_ = -1;
};

}  // namespace Engine
