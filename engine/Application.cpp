/*
 * Stores the process-wide product name, refusing an empty one, and puts the three static settings
 * back to their initial values.
 */
#include "engine/Application.h"

#include <stdexcept>

namespace Engine {

void Application::SetProductName(std::string name) {
    if (name.empty()) throw std::invalid_argument("Application::SetProductName: the name is empty");
    productName_ = std::move(name);
}

void Application::Reset() {
    productName_.clear();
    deviceModel_ = "Desktop";
    targetFrameRate_ = -1;
}

}  // namespace Engine
