#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/ResetHook.h"
#include "engine/Runtime.h"

namespace Engine {
class Node;
}

namespace Orvex::Tools {

// Diagnostic points of the framework. By default they discard what they are given; a sink (a
// debugging build, a test) can receive the formatted texts. Placeholders are positional: {0}, {1}.
class Logging {
public:
    using Sink = std::function<void(const std::string&)>;

    static void Log(std::string_view text, const Engine::Node* /*node*/) {
        if (sink_) sink_(std::string(text));
    }
    template <class... Args>
    static void Log(std::string_view format, const Args&... args) {
        if (sink_) sink_(Format(format, {ToText(args)...}));
    }
    static void SetSink(Sink sink) { sink_ = std::move(sink); }

private:
    template <class T>
    static std::string ToText(const T& value) {
        std::ostringstream text;
        text << value;
        return text.str();
    }
    static std::string Format(std::string_view format, std::initializer_list<std::string> args);

    static inline Sink sink_;
    static inline const Engine::ResetHook resetHook_{[] { sink_ = nullptr; }};
};

}  // namespace Orvex::Tools
