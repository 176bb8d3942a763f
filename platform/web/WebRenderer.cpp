/*
 * Flattens a draw list into one run of floats and one string of text bytes, then passes both to
 * the page in a single call. The floats open with eight values for the whole frame, and each
 * command follows as an op number and its fields. Nothing in the stream names a field, so the
 * order of pushes must match what the page's drawFrame reads.
 */
#include "platform/web/WebRenderer.h"

#include <emscripten/emscripten.h>

#include <variant>

// The JavaScript bodies below are not C++ to the formatter.
// clang-format off
EM_JS(void, orvex_draw_frame, (const float* buffer, int count, const char* strings, int stringsLength), {
    OrvexHost.drawFrame(HEAPF32.subarray(buffer >> 2, (buffer >> 2) + count),
                         HEAPU8.subarray(strings, strings + stringsLength));
});
// clang-format on

namespace Platform::Web {

namespace {

// Joins several lambdas into one object whose call operator has an overload for each, so
// std::visit picks the lambda by command type. A command type without a lambda does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;  // this compiler does not deduce an aggregate's arguments

void PushColor(std::vector<float>& out, Engine::Render::Color color) {
    out.insert(out.end(), {color.r, color.g, color.b, color.a});
}

void PushRect(std::vector<float>& out, const Engine::Render::Rect& rect) {
    out.insert(out.end(), {rect.x, rect.y, rect.width, rect.height});
}

// Maps the engine's kinds to the page's op numbers explicitly, so reordering the enum cannot
// change the stream.
float OpOf(Engine::Render::ShapeKind kind) {
    switch (kind) {
        case Engine::Render::ShapeKind::Rect:
            return WebRenderer::kOpRect;
        case Engine::Render::ShapeKind::RoundedRect:
            return WebRenderer::kOpRoundedRect;
        case Engine::Render::ShapeKind::Ellipse:
            return WebRenderer::kOpEllipse;
        case Engine::Render::ShapeKind::Polygon:
            return WebRenderer::kOpPolygon;
    }
    // Reached only by a value outside the enum, which is drawn as a rectangle.
    return WebRenderer::kOpRect;
}

}  // namespace

// Rebuilds both buffers from scratch; commands keep the list's order, which matters for overlaps
// and for pairing clip pushes with pops.
void WebRenderer::Encode(const Engine::Render::DrawList& list) {
    const Platform::Sdl::Letterbox& box = screen_.letterbox();
    buffer_.assign({static_cast<float>(screen_.pixelWidth()), static_cast<float>(screen_.pixelHeight()),
                    box.scale(), box.offset().x, box.offset().y, shake_.x, shake_.y, box.frameHeight()});
    strings_.clear();
    for (const Engine::Render::DrawCommand& command : list) {
        std::visit(Overloaded{
                       [this](const Engine::Render::ShapeCommand& shape) {
                           buffer_.push_back(OpOf(shape.kind));
                           PushRect(buffer_, shape.bounds);
                           buffer_.push_back(shape.cornerRadius);
                           PushColor(buffer_, shape.fill.top);
                           PushColor(buffer_, shape.fill.bottom);
                           PushColor(buffer_, shape.outlineColor);
                           buffer_.push_back(shape.outlineThickness);
                           // Other shapes end here at 19 floats. A polygon adds its point count
                           // and two floats a point, so a triangle takes 26; the count tells the
                           // reader where the next command begins.
                           if (shape.kind != Engine::Render::ShapeKind::Polygon) return;
                           buffer_.push_back(static_cast<float>(shape.points.size()));
                           for (const Engine::Vec2& point : shape.points)
                               buffer_.insert(buffer_.end(), {point.x, point.y});
                       },
                       [this](const Engine::Render::TextCommand& text) {
                           buffer_.push_back(kOpText);
                           PushRect(buffer_, text.bounds);
                           buffer_.push_back(text.size);
                           PushColor(buffer_, text.color);
                           buffer_.push_back(static_cast<float>(text.align.horizontal));
                           buffer_.push_back(static_cast<float>(text.align.vertical));
                           buffer_.push_back(text.shadow ? 1.0f : 0.0f);
                           PushColor(buffer_, text.shadowColor);
                           buffer_.insert(buffer_.end(), {text.shadowOffset.x, text.shadowOffset.y});
                           // The text's start in strings_, taken before it is appended. "Play"
                           // then "Exit" give starts 0 and 4. Start and length count bytes, not
                           // characters.
                           buffer_.push_back(static_cast<float>(strings_.size()));
                           buffer_.push_back(static_cast<float>(text.text.size()));
                           strings_ += text.text;
                       },
                       [this](const Engine::Render::ClipPushCommand& push) {
                           buffer_.push_back(kOpClipPush);
                           PushRect(buffer_, push.rect);
                       },
                       [this](const Engine::Render::ClipPopCommand&) { buffer_.push_back(kOpClipPop); },
                   },
                   command);
    }
}

void WebRenderer::Draw(const Engine::Render::DrawList& list) {
    Encode(list);
    // The page gets views into these buffers, not copies, so they hold good only during this call:
    // the next Encode overwrites or moves them.
    orvex_draw_frame(buffer_.data(), static_cast<int>(buffer_.size()), strings_.data(),
                     static_cast<int>(strings_.size()));
}

}  // namespace Platform::Web
