#pragma once

#include "engine/render/DrawList.h"
#include "platform/web/WebAppNotifications.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebPointerInput.h"
#include "platform/web/WebRenderer.h"
#include "platform/web/WebScreen.h"
#include "platform/web/WebTextInput.h"

namespace Platform::Web {

// The game in a page: everything the engine needs from a browser, plugged in for as long as it lives.
// The page (platform/web/site) must have its canvas "#game" and host.js loaded.
class WebPlatform {
public:
    WebPlatform();
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Plugs sound, device, the canvas's touches and text entry into the engine and starts listening to
    // the page.
    void Install();

    // Before a frame: the canvas's size and safe area (for Engine::Screen).
    void BeginFrame();
    void Render(const Engine::Render::DrawList& list);
    // After a frame: a little of the work that can wait (a music theme being made).
    void AfterFrame();

    // The tab is hidden: the game waits instead of running frames.
    bool paused() const { return notifications_.paused(); }
    const WebScreen& screen() const { return screen_; }

private:
    WebScreen screen_;
    WebRenderer renderer_{screen_};
    WebAudio audio_;
    WebDevice device_;
    WebPointerInput pointer_{screen_};
    WebTextInput textInput_{screen_};
    WebAppNotifications notifications_;
    bool installed_ = false;
};

}  // namespace Platform::Web
