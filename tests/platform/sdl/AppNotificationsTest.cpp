/*
 * Feeds hand-made SDL events to AppNotifications and checks what reaches the game. A component in
 * the active scene writes down each pause and focus callback, so the order and number of calls can
 * be compared. Quit requests are read from the object itself, and events that are not its concern
 * must be declined.
 */
#include "platform/sdl/AppNotifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

class NotificationLog final : public Engine::Component {
public:
    // The log belongs to the test; the component writes through the reference, so entries can be
    // read without asking the scene for it.
    explicit NotificationLog(std::vector<std::string>& log) : log_(log) {}
    void OnApplicationPause(bool paused) override { log_.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { log_.push_back(focused ? "focus" : "unfocus"); }

private:
    std::vector<std::string>& log_;
};

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

SDL_Event Event(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// Seven events give four entries. The second focus loss, the move to the background after
// minimizing and the return to the foreground after restoring repeat a known state, so they are
// claimed but not passed on.
TEST(AppNotifications, SendsEachChangeOnceToTheGame) {
    std::vector<std::string> log;
    Engine::Scene::Active().CreateRoot("listener").AddComponent<NotificationLog>(log);
    Platform::Sdl::AppNotifications notifications;
    for (const SDL_Event& event :
         {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          WindowEvent(SDL_WINDOWEVENT_MINIMIZED), Event(SDL_APP_WILLENTERBACKGROUND),
          WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
          Event(SDL_APP_DIDENTERFOREGROUND)})
        EXPECT_TRUE(notifications.Handle(event));
    EXPECT_EQ(log, (std::vector<std::string>{"unfocus", "pause", "resume", "focus"}));
    EXPECT_FALSE(notifications.quitRequested());
}

TEST(AppNotifications, ClosingTheWindowAsksToQuit) {
    for (const SDL_Event& event :
         {WindowEvent(SDL_WINDOWEVENT_CLOSE), Event(SDL_QUIT), Event(SDL_APP_TERMINATING)}) {
        // A new object for each event, so a quit asked for by one cannot make the next pass.
        Platform::Sdl::AppNotifications notifications;
        notifications.Handle(event);
        EXPECT_TRUE(notifications.quitRequested());
    }
}

TEST(AppNotifications, LeavesOtherEventsAlone) {
    Platform::Sdl::AppNotifications notifications;
    EXPECT_FALSE(notifications.Handle(Event(SDL_KEYDOWN)));
    // Declined by its window event id, since other events of the same SDL type are handled.
    EXPECT_FALSE(notifications.Handle(WindowEvent(SDL_WINDOWEVENT_MOVED)));
}

}  // namespace
