#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/DrawCommand.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/Letterbox.h"

namespace Platform::Sdl {

// Draws text runs with SDL_ttf. Each line is rendered white once into a texture and tinted when drawn;
// textures not drawn for a while are released, so a changing counter does not pile them up.
class TextPainter {
public:
    TextPainter(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}

    void Draw(const Engine::Render::TextCommand& text, const Letterbox& letterbox);
    // How wide one line is drawn at `size` under `letterbox`, in reference pixels; the rough estimate
    // when the font cannot be opened.
    float Width(std::string_view line, float size, const Letterbox& letterbox);
    // Ages the cache; call once per presented frame.
    void EndFrame();

private:
    struct DestroyTexture {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    struct Line {
        std::unique_ptr<SDL_Texture, DestroyTexture> texture;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    Line* LineTexture(int pixelSize, const std::string& text);
    void Blit(const Line& line, float x, float y, Engine::Render::Color color);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    std::map<std::pair<int, std::string>, Line> lines_;
    std::uint64_t frame_ = 0;
};

}  // namespace Platform::Sdl
