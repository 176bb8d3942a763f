#include "platform/web/WebAppNotifications.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string_view>

#include "engine/Runtime.h"

// A phone closes a tab it shows, or a browser keeps the page in its back-forward cache, without a
// beforeunload; pagehide comes in every case (emscripten has no callback for it).
// The JavaScript bodies below are not C++ to the formatter.
// clang-format off
EM_JS(void, orvex_listen_page_hide, (int listen), {
    if (!OrvexHost.pageHide) OrvexHost.pageHide = (event) => Module._orvex_page_hide(event.persisted ? 1 : 0);
    if (listen) window.addEventListener("pagehide", OrvexHost.pageHide);
    else window.removeEventListener("pagehide", OrvexHost.pageHide);
});
// clang-format on

namespace Platform::Web {

namespace {

WebAppNotifications*& Listening() {
    static WebAppNotifications* listening = nullptr;
    return listening;
}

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
    orvex_listen_page_hide(0);
    if (Listening() == this) Listening() = nullptr;
}

void WebAppNotifications::Listen() {
    emscripten_set_visibilitychange_callback(this, true, OnVisibility);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnFocus);
    emscripten_set_beforeunload_callback(this, OnBeforeUnload);
    orvex_listen_page_hide(1);
    Listening() = this;
    listening_ = true;
}

void WebAppNotifications::PageHidden(bool persisted) {
    SetFocus(false);
    SetPaused(true);
    if (!persisted) Quit();
}

void WebAppNotifications::SetFocus(bool focused) {
    if (!focused && focusLost_) focusLost_();
    if (focused_ == focused) return;
    focused_ = focused;
    Engine::Runtime::SendFocus(focused);
}

void WebAppNotifications::SetPaused(bool paused) {
    hidden_ = paused;
    UpdatePause();
}

void WebAppNotifications::SetTurnedAway(bool away) {
    if (away && !turnedAway_ && focusLost_) focusLost_();
    turnedAway_ = away;
    UpdatePause();
}

void WebAppNotifications::UpdatePause() {
    const bool paused = hidden_ || turnedAway_;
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

extern "C" EMSCRIPTEN_KEEPALIVE void orvex_page_hide(int persisted) {
    if (Platform::Web::WebAppNotifications* notifications = Platform::Web::Listening())
        notifications->PageHidden(persisted != 0);
}

// From host.js, whenever its "turn the phone" message comes or goes.
extern "C" EMSCRIPTEN_KEEPALIVE void orvex_page_turned(int away) {
    if (Platform::Web::WebAppNotifications* notifications = Platform::Web::Listening())
        notifications->SetTurnedAway(away != 0);
}
