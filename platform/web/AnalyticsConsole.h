#pragma once

#include <cstddef>

namespace Platform::Web {

// Hands each new line of the analytics journal to the page: the browser console shows it and
// window.gravlo.analytics lists it, where a test reads it. Called once per frame.
class AnalyticsConsole {
public:
    void Forward();

private:
    std::size_t forwarded_ = 0;
};

}  // namespace Platform::Web
