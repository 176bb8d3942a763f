#include "platform/web/WebAppNotifications.h"

#include <emscripten/html5.h>

#include <string_view>

#include "engine/Runtime.h"

namespace Platform::Web {

namespace {

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& notifications = *static_cast<WebAppNotifications*>(self);
    if (event->hidden) {
        notifications.SetFocus(false);
        notifications.SetPaused(true);
    } else {
        notifications.SetPaused(false);
        notifications.SetFocus(true);
    }
    return EM_FALSE;
}

EM_BOOL OnFocus(int eventType, const EmscriptenFocusEvent* event, void* self) {
    // The window's capturing listener also hears elements of the page take and leave the focus (the
    // text entry's input): only the window's own focus is the application's.
    if (std::string_view(event->nodeName) != "#window") return EM_FALSE;
    static_cast<WebAppNotifications*>(self)->SetFocus(eventType == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void* self) {
    static_cast<WebAppNotifications*>(self)->Quit();
    return nullptr;  // no "leave this page?" question
}

}  // namespace

WebAppNotifications::~WebAppNotifications() {
    if (!listening_) return;
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_beforeunload_callback(nullptr, nullptr);
}

void WebAppNotifications::Listen() {
    emscripten_set_visibilitychange_callback(this, true, OnVisibility);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnFocus);
    emscripten_set_beforeunload_callback(this, OnBeforeUnload);
    listening_ = true;
}

void WebAppNotifications::SetFocus(bool focused) {
    if (!focused && focusLost_) focusLost_();
    if (focused_ == focused) return;
    focused_ = focused;
    Engine::Runtime::SendFocus(focused);
}

void WebAppNotifications::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    Engine::Runtime::SendPause(paused);
}

void WebAppNotifications::Quit() {
    if (quitSent_) return;
    quitSent_ = true;
    Engine::Runtime::SendQuit();
}

}  // namespace Platform::Web
