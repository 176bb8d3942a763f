#pragma once

#include <functional>

namespace Platform::Web {

// The page's life as the engine's notifications: the tab hidden or shown (a phone's home button, a
// switch of tabs) is focus lost plus pause and the reverse, the window's blur and focus are focus,
// and leaving the page is the quit. The page hidden for good (pagehide: a closed tab, a page left)
// is all three, so the game saves even where no beforeunload comes. Each change is sent once, through
// Engine::Runtime, so the game manager saves when its switches say so.
class WebAppNotifications {
public:
    WebAppNotifications() = default;
    ~WebAppNotifications();
    WebAppNotifications(const WebAppNotifications&) = delete;
    WebAppNotifications& operator=(const WebAppNotifications&) = delete;

    void Listen();
    // Runs when the window loses focus, before the notification is sent.
    void SetFocusLostHook(std::function<void()> hook) { focusLost_ = std::move(hook); }

    void SetFocus(bool focused);
    // The page is hidden (or shown again).
    void SetPaused(bool paused);
    // The page asks to turn the phone upright (a portrait game held sideways, its controls too small
    // to touch): the game waits, its touches let go, until it is turned back.
    void SetTurnedAway(bool away);
    void Quit();
    // pagehide; `persisted` when the browser keeps the page to show it again (its visibility change
    // then resumes it).
    void PageHidden(bool persisted);

    bool paused() const { return paused_; }

private:
    void UpdatePause();

    std::function<void()> focusLost_;
    bool focused_ = true;
    bool hidden_ = false;
    bool turnedAway_ = false;
    bool paused_ = false;
    bool quitSent_ = false;
    bool listening_ = false;
};

}  // namespace Platform::Web
