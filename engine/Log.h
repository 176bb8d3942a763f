#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The engine log: every line goes to stderr (unless muted) and into a capture tests can read.
class Log {
public:
    enum class Level { Info, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text) { Write(Level::Info, text); }
    static void Error(std::string_view text) { Write(Level::Error, text); }

    static const std::vector<Line>& captured() { return captured_; }
    static bool Contains(Level level, std::string_view text);
    static void ClearCapture() { captured_.clear(); }
    static void SetEcho(bool echo) { echo_ = echo; }

    // Text from outside the program (a save, a file) made fit for a log line: control characters
    // (C0, DEL, C1), backslashes and bytes that are not UTF-8 become escapes, so the text can neither
    // drive the terminal nor start a line of its own.
    static std::string Escape(std::string_view text);

private:
    static void Write(Level level, std::string_view text);

    static inline std::vector<Line> captured_;
    static inline bool echo_ = true;
};

}  // namespace Engine
