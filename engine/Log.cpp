/*
 * Stores log lines in memory, optionally echoes them to stderr, and turns raw bytes into printable
 * text. Write stores text exactly as given, so a caller with outside text has to pass it through
 * Escape first. The capture and the echo flag are static and shared by the whole program, without
 * a lock.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/JsonUtf8.h"

namespace Engine {

void Log::Write(Level level, std::string_view text) {
    // The capture is bounded so a long headless run cannot grow without end.
    constexpr std::size_t kCaptureLimit = 10000;
    // At 10000 lines the oldest 5000 go and the new line becomes number 5001. Dropping half at
    // once avoids shifting the vector on every later write.
    if (captured_.size() >= kCaptureLimit)
        captured_.erase(captured_.begin(), captured_.begin() + kCaptureLimit / 2);
    captured_.push_back({level, std::string(text)});
    if (echo_)
        std::fprintf(stderr, "[%s] %.*s\n", level == Level::Error ? "error" : "info", int(text.size()),
                     text.data());
}

std::string Log::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    const auto hex = [&](const char* format, unsigned value) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, format, value);
        escaped += buffer;
    };
    while (!text.empty()) {
        const std::size_t length = JsonUtf8::WellFormedLength(text);
        const auto lead = static_cast<unsigned char>(text.front());
        // Only the one bad byte is consumed, so decoding can pick up again at the next byte: 0xFF
        // becomes \xFF.
        if (length == 0) {
            hex("\\x%02X", lead);
            text.remove_prefix(1);
            continue;
        }
        // Doubled so that a literal \x0A in the text stays distinct from an escaped newline.
        if (lead == '\\') {
            escaped += "\\\\";
        } else if (lead < 0x20 || lead == 0x7F) {
            hex("\\x%02X", lead);
        } else if (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) {
            hex("\\u%04X", static_cast<unsigned char>(text[1]));  // C1 controls, U+0080..U+009F
        } else {
            escaped.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return escaped;
}

// Matches whole lines, not parts of them, and cannot find lines the capture has already dropped.
bool Log::Contains(Level level, std::string_view text) {
    return std::any_of(captured_.begin(), captured_.end(),
                       [&](const Line& line) { return line.level == level && line.text == text; });
}

}  // namespace Engine
