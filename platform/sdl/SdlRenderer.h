#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/IRenderBackend.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/Mesh.h"
#include "platform/sdl/TextPainter.h"

namespace Platform::Sdl {

// Paints a draw list with SDL_Renderer: shapes as coloured triangles (SDL_RenderGeometry), text
// through SDL_ttf, masks as clip rectangles. The reference frame is letterboxed into the output, and
// the whole picture can be displaced (the vibration stand-in's shake).
class SdlRenderer final : public Engine::Render::IRenderBackend {
public:
    static constexpr SDL_Color kBars{8, 10, 26, 255};

    SdlRenderer(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), text_(renderer, fonts) {}

    // The output size and the displacement (reference pixels) used by the next Draw.
    void SetOutput(int width, int height, Engine::Vec2 shake);
    const Letterbox& letterbox() const { return letterbox_; }

    void Draw(const Engine::Render::DrawList& list) override;
    // How wide a line of text comes out in the output, in reference pixels.
    float TextWidth(std::string_view line, float size) { return text_.Width(line, size, resting_); }
    void Present();

    struct Pixels {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };
    // What was drawn since the last present, read back as opaque RGBA. Fails with SdlError.
    Pixels ReadPixels() const;

private:
    void FlushShapes();
    void ApplyClip();
    SDL_Rect ToOutput(const Engine::Render::Rect& rect) const;
    SDL_Rect Frame() const;

    SDL_Renderer* renderer_;
    TextPainter text_;
    Letterbox letterbox_;  // with the shake applied
    Letterbox resting_;    // without: the bars stay put
    Mesh mesh_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Rect> clips_;
};

}  // namespace Platform::Sdl
