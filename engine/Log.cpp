#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

void Log::Write(Level level, std::string_view text) {
    // The capture is bounded so a long headless run cannot grow without end.
    constexpr std::size_t kCaptureLimit = 10000;
    if (captured_.size() >= kCaptureLimit)
        captured_.erase(captured_.begin(), captured_.begin() + kCaptureLimit / 2);
    captured_.push_back({level, std::string(text)});
    if (echo_)
        std::fprintf(stderr, "[%s] %.*s\n", level == Level::Error ? "error" : "info", int(text.size()),
                     text.data());
}

bool Log::Contains(Level level, std::string_view text) {
    return std::any_of(captured_.begin(), captured_.end(),
                       [&](const Line& line) { return line.level == level && line.text == text; });
}

}  // namespace Engine
