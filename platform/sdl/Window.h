#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace Platform::Sdl {

// The game's resizable, high-DPI aware window and its renderer, vsync where the driver offers it.
class Window {
public:
    struct Options {
        std::string title;  // empty: the game's product name
        int width = 540;
        int height = 960;

        // Reads a command line's "WxH" into width and height; std::invalid_argument or std::out_of_range
        // when it is not that or not 90×160 to 8192×8192.
        void SetSize(const std::string& size);
    };

    explicit Window(const Options& options);

    SDL_Window* window() const { return window_.get(); }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    bool vsync() const { return vsync_; }

    // SDL's window coordinates (mouse events use these) and the renderer's pixels.
    SDL_Point windowSize() const;
    SDL_Point outputSize() const;

private:
    struct DestroyWindow {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };
    struct DestroyRenderer {
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    };

    std::unique_ptr<SDL_Window, DestroyWindow> window_;
    std::unique_ptr<SDL_Renderer, DestroyRenderer> renderer_;  // destroyed before the window
    bool vsync_ = false;
};

}  // namespace Platform::Sdl
