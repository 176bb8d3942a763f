/*
 * Opens the game window with its renderer and reports their sizes. The constructor creates the
 * window first, since the renderer is made for it, and throws SdlError if either fails. The size
 * queries ask SDL on each call, so they follow a resize.
 */
#include "platform/sdl/Window.h"

#include <stdexcept>

#include "engine/Application.h"
#include "platform/sdl/SdlError.h"

namespace Platform::Sdl {

void Window::Options::SetSize(const std::string& size) {
    const std::size_t x = size.find('x');
    if (x == std::string::npos) throw std::invalid_argument("size");
    const int w = std::stoi(size.substr(0, x)), h = std::stoi(size.substr(x + 1));
    if (w < 90 || h < 160 || w > 8192 || h > 8192) throw std::out_of_range("size");
    // Stored only after both numbers pass, so a rejected size leaves the earlier one.
    width = w;
    height = h;
}

Window::Window(const Options& options) {
    const std::string& title = options.title.empty() ? Engine::Application::productName() : options.title;
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) throw SdlError("Cannot open the game window");
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
    renderer_.reset(
        SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // No accelerated driver (a bare X server, a virtual display): the software renderer draws the same.
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) throw SdlError("Cannot create a renderer for the game window");
    // Vsync was only requested, so the renderer is asked what it got; a failed query leaves vsync_
    // false.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) == 0)
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // SDL's default draw mode ignores alpha, so translucent fills would overwrite.
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
}

SDL_Point Window::windowSize() const {
    SDL_Point size{};
    SDL_GetWindowSize(window_.get(), &size.x, &size.y);
    return size;
}

// At a display scale of 2, a 540×960 window can give 1080×1920 here.
SDL_Point Window::outputSize() const {
    SDL_Point size{};
    SDL_GetRendererOutputSize(renderer_.get(), &size.x, &size.y);
    return size;
}

}  // namespace Platform::Sdl
