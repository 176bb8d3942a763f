#pragma once

#include <filesystem>

#include "engine/Screen.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/AdOverlay.h"
#include "platform/sdl/AppNotifications.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/KeyboardInput.h"
#include "platform/sdl/PointerInput.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/Window.h"

namespace Platform::Sdl {

// The game in a window: everything the engine needs from a desktop, plugged in for as long as it
// lives. Construction fails with SdlError when no display can be opened.
class SdlPlatform {
public:
    struct Options {
        Window::Options window;
        std::filesystem::path font;
        // The edges a phone's notch and home indicator would cover, in window pixels: a window has
        // none, but a phone's layout can be previewed with them.
        Engine::Screen::Insets safeArea;
    };

    explicit SdlPlatform(const Options& options);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Plugs sound, device and the font's text widths into the engine, and the window's pointer and
    // keyboard as the touch and text sources; when a script drives the fingers (`scriptedFingers`,
    // already the source), the pointer's clicks go to those fingers instead and the keyboard is not read.
    void Install(Engine::TouchTracker* scriptedFingers = nullptr);

    // Handles the pending window, pointer and application events and sets the engine's Screen to the
    // window's shape; true once a quit was asked for (window closed, SIGINT, SIGTERM). The caller sends
    // the quit notification. While a rewarded video plays, the pointer and the back key belong to its
    // cover, not to the game.
    bool PumpEvents();

    // Queues a left click (press and release) at a reference point, as the window would receive it.
    void PushClick(Engine::Vec2 reference);

    // Draws the frame, or the rewarded video's cover in its place while one plays.
    void Render(const Engine::Render::DrawList& list);
    // Shows the drawn frame, then spends a few milliseconds of the wait for the next one making music
    // still being made.
    void Present();
    // Draws the frame, saves the window's picture as a PNG, then shows it. Fails with SdlError or, for
    // the file, std::runtime_error.
    void SaveScreenshot(const Engine::Render::DrawList& list, const std::filesystem::path& file);

    // Minimised or sent to the background: the game waits instead of running frames.
    bool paused() const { return notifications_.paused(); }
    const Window& window() const { return window_; }
    PointerInput& pointer() { return pointer_; }

    // The per-user data folder SDL chooses for the application, by its folder name (created if
    // missing); empty when it has none.
    static std::filesystem::path PrefPath(const char* application);

private:
    void UpdateGeometry();
    // The frame's shape and safe area, as the engine lays the game out in them.
    void ApplyScreen() const;
    // Hands the event to the rewarded video's cover while one plays; true when the cover took it.
    bool HandleForAd(const SDL_Event& event);

    Engine::Screen::Insets safeArea_;
    QuitSignals signals_;
    SdlLibrary library_;
    Window window_;
    FontCache fonts_;
    SdlRenderer renderer_;
    SdlAudio audio_;
    SdlDevice device_;
    PointerInput pointer_;
    KeyboardInput keyboard_{pointer_};
    AppNotifications notifications_;
    AdOverlay adOverlay_;
    Engine::Render::DrawList adList_;
    bool adShown_ = false;
    bool installed_ = false;
    bool pointerInstalled_ = false;
};

}  // namespace Platform::Sdl
