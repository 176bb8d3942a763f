/*
 * Answers the page's test queries with text. Each exported function passes its work through
 * Respond, which stores the result in one static string and returns a pointer into it, so all
 * three share that buffer. A probe that is not installed and a control that is not found both give
 * the four letters null, not a null pointer.
 */
#include "platform/web/WebTestHooks.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <string>

#include "engine/JsonWriter.h"
#include "engine/Log.h"
#include "platform/web/WebScreen.h"

namespace {

using Platform::Web::WebTestHooks;

std::string& Answer() {
    static std::string answer;
    return answer;
}

std::string ControlRect(const char* name) {
    const Platform::Web::WebScreen* screen = WebTestHooks::screen();
    // The probe is tested before the call because calling an empty std::function throws
    // std::bad_function_call.
    if (!screen || !name || !WebTestHooks::probes().controlRect) return "null";
    const auto rect = WebTestHooks::probes().controlRect(name);
    if (!rect) return "null";
    const Platform::Web::WebScreen::CssRect css = screen->ReferenceToCss(*rect);
    Engine::JsonWriter json;
    json.BeginObject();
    json.Key("x");
    json.Double(css.left);
    json.Key("y");
    json.Double(css.top);
    json.Key("width");
    json.Double(css.width);
    json.Key("height");
    json.Double(css.height);
    json.EndObject();
    return json.text();
}

std::string Report(const std::function<std::string()>& probe) {
    return probe ? probe() : "null";
}

// A failed probe answers null with the reason in the log, rather than breaking the caller's page.
template <class F>
const char* Respond(F&& make) {
    try {
        // make() finishes before the assignment, so an exception reaches the handler with the old
        // answer still in place, and the handler then overwrites it.
        Answer() = make();
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("window.orvex: ") + error.what());
        Answer() = "null";
    }
    return Answer().c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* orvex_state() {
    return Respond([] { return Report(WebTestHooks::probes().state); });
}

EMSCRIPTEN_KEEPALIVE const char* orvex_control_rect(const char* name) {
    return Respond([name] { return ControlRect(name); });
}

EMSCRIPTEN_KEEPALIVE const char* orvex_hazards() {
    return Respond([] { return Report(WebTestHooks::probes().hazards); });
}
}
