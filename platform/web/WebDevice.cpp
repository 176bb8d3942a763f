#include "platform/web/WebDevice.h"

#include <emscripten/emscripten.h>

#include "engine/Log.h"

// 1 when the browser took the vibration.
// The JavaScript bodies below are not C++ to the formatter.
// clang-format off
EM_JS(int, orvex_vibrate, (), { return OrvexHost.vibrate() ? 1 : 0; });
// 1 when a tab was opened.
EM_JS(int, orvex_open_url, (const char* url), { return OrvexHost.openURL(UTF8ToString(url)) ? 1 : 0; });
// clang-format on

namespace Platform::Web {

namespace {

double Now() {
    return emscripten_get_now() / 1000.0;
}

}  // namespace

void WebDevice::Vibrate() {
    if (!orvex_vibrate()) shake_.Start(Now());
}

void WebDevice::OpenURL(const std::string& url) {
    if (!orvex_open_url(url.c_str()))
        Engine::Log::Error("Cannot open " + url + " in the browser: it blocked the new tab");
}

Engine::Vec2 WebDevice::shakeOffset() const {
    return shake_.OffsetAt(Now());
}

}  // namespace Platform::Web
