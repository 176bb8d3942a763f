/*
 * Draw walks the list in order and gathers consecutive shapes into one mesh, which goes to SDL in
 * a single call. Text and clip changes flush that mesh first, so later items still cover earlier
 * ones and shapes get the clip they were listed under. Two letterboxes are kept: the shaken one
 * places what is drawn, and the resting one fixes the frame's edges and the measuring of text.
 * SetOutput must set both before a Draw.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/sdl/ColorChannel.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/Tessellate.h"

namespace Platform::Sdl {

namespace {

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect overlap{};
    // Rectangles that do not meet give a clip of zero size, not the absence of a clip.
    if (!SDL_IntersectRect(&a, &b, &overlap)) return {a.x, a.y, 0, 0};
    return overlap;
}

// Merges the lambdas into one callable, from which std::visit picks by command type; a command
// type that no lambda accepts fails to compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

}  // namespace

void SdlRenderer::SetOutput(int width, int height, Engine::Vec2 shake) {
    resting_ = Letterbox(width, height);
    // The shake comes in reference pixels: 14 of them at a scale of 2 move the picture 28 output
    // pixels.
    letterbox_ = resting_.Shifted(shake * resting_.scale());
}

SDL_Rect SdlRenderer::Frame() const {
    const Engine::Vec2 origin = resting_.offset();
    const int x0 = static_cast<int>(std::lround(origin.x)), y0 = static_cast<int>(std::lround(origin.y));
    // Rounds both edges and subtracts, rather than rounding the size. From 10.4 with a width of
    // 100.3 the edges are 10 and 111, so the width is 101 and the far edge lands where it belongs.
    return {x0, y0, static_cast<int>(std::lround(origin.x + resting_.width())) - x0,
            static_cast<int>(std::lround(origin.y + resting_.height())) - y0};
}

// Uses the shaken letterbox so that masks move with what they mask. Neighbouring rectangles round
// their common edge alike and leave no gap.
SDL_Rect SdlRenderer::ToOutput(const Engine::Render::Rect& rect) const {
    const Engine::Vec2 a = letterbox_.ToOutput({rect.x, rect.y});
    const Engine::Vec2 b = letterbox_.ToOutput({rect.xMax(), rect.yMax()});
    const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    return {x0, y0, std::max(0, static_cast<int>(std::lround(b.x)) - x0),
            std::max(0, static_cast<int>(std::lround(b.y)) - y0)};
}

void SdlRenderer::ApplyClip() {
    // Nothing draws over the bars, not even a shaken frame.
    const SDL_Rect clip = clips_.empty() ? Frame() : Intersect(clips_.back(), Frame());
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::FlushShapes() {
    if (mesh_.empty()) return;
    vertices_.clear();
    vertices_.reserve(mesh_.vertices.size());
    for (const MeshVertex& vertex : mesh_.vertices) {
        const Engine::Vec2 at = letterbox_.ToOutput(vertex.position);
        // The mesh is in reference pixels until here. The texture coordinates are unused, as no
        // texture is bound.
        vertices_.push_back({{at.x, at.y},
                             {ColorChannel(vertex.color.r), ColorChannel(vertex.color.g),
                              ColorChannel(vertex.color.b), ColorChannel(vertex.color.a)},
                             {0, 0}});
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
    // Indices count from the start of the mesh, so vertices and indices have to be emptied
    // together.
    mesh_.Clear();
}

void SdlRenderer::Draw(const Engine::Render::DrawList& list) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(renderer_);
    // A push left open by the previous list must not clip this one.
    clips_.clear();
    ApplyClip();
    for (const Engine::Render::DrawCommand& command : list) {
        std::visit(Overloaded{
                       [this](const Engine::Render::ShapeCommand& shape) { Tessellate(shape, mesh_); },
                       [this](const Engine::Render::TextCommand& text) {
                           FlushShapes();
                           text_.Draw(text, letterbox_);
                       },
                       [this](const Engine::Render::ClipPushCommand& push) {
                           FlushShapes();
                           clips_.push_back(ToOutput(push.rect));
                           ApplyClip();
                       },
                       [this](const Engine::Render::ClipPopCommand&) {
                           // The waiting shapes belong to the clip that is ending, so they go out
                           // before it is popped.
                           FlushShapes();
                           if (!clips_.empty()) clips_.pop_back();
                           ApplyClip();
                       },
                   },
                   command);
    }
    // Shapes after the last text or clip command are still waiting in the mesh.
    FlushShapes();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::Present() {
    SDL_RenderPresent(renderer_);
    text_.EndFrame();
}

SdlRenderer::Pixels SdlRenderer::ReadPixels() const {
    Pixels pixels;
    if (SDL_GetRendererOutputSize(renderer_, &pixels.width, &pixels.height) != 0)
        throw SdlError("Cannot read the window size");
    pixels.rgba.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4);
    // RGBA32 means the byte order R, G, B, A on any machine; rows are packed without padding, 4
    // bytes a pixel.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                             pixels.width * 4) != 0)
        throw SdlError("Cannot read the window's pixels");
    // Byte 3 of each pixel is its alpha; blending may have left it below 255, which would make the
    // picture see-through.
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
    return pixels;
}

}  // namespace Platform::Sdl
