#pragma once

#include <string>

#include "engine/ResetHook.h"

namespace Engine {

// Facts about the running application and device. The program names itself once at start-up; the
// platform back end sets the device's facts at launch.
class Application {
public:
    // The game's own name as a player reads it ("Orvex Sample"): the window's title, the launch log
    // line and, folded to a file name, the data folder's (DataFolder). Empty until the program sets
    // it: the engine knows no game's name. std::invalid_argument for an empty name.
    static const std::string& productName() { return productName_; }
    static void SetProductName(std::string name);
    static const std::string& deviceModel() { return deviceModel_; }
    static void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static void Reset();

private:
    static inline std::string productName_;
    static inline std::string deviceModel_ = "Desktop";
    static inline int targetFrameRate_ = -1;
    static inline const ResetHook resetHook_{&Application::Reset, ResetHook::Phase::Engine};
};

}  // namespace Engine
