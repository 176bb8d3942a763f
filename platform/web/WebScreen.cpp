#include "platform/web/WebScreen.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// The canvas's client rect and the pixel ratio, into out[0..4]; resizes its backing store to
// width × height when those are positive and differ.
// The JavaScript bodies below are not C++ to the formatter.
// clang-format off
EM_JS(void, gravlo_canvas_geometry, (double* out), {
    const canvas = GravloHost.canvas;
    const rect = canvas.getBoundingClientRect();
    HEAPF64.set([ rect.left, rect.top, rect.width, rect.height, window.devicePixelRatio || 1 ], out >> 3);
});

EM_JS(void, gravlo_canvas_resize, (int width, int height), {
    const canvas = GravloHost.canvas;
    if (canvas.width != width) canvas.width = width;
    if (canvas.height != height) canvas.height = height;
});
// clang-format on

namespace Platform::Web {

void WebScreen::Update() {
    double geometry[5] = {};
    gravlo_canvas_geometry(geometry);
    canvas_ = {geometry[0], geometry[1], std::max(geometry[2], 1.0), std::max(geometry[3], 1.0)};
    pixelRatio_ = geometry[4] > 0 ? geometry[4] : 1.0;
    const int width = std::max(1, static_cast<int>(std::lround(canvas_.width * pixelRatio_)));
    const int height = std::max(1, static_cast<int>(std::lround(canvas_.height * pixelRatio_)));
    if (width != pixelWidth_ || height != pixelHeight_) {
        pixelWidth_ = width;
        pixelHeight_ = height;
        letterbox_ = Platform::Sdl::Letterbox(width, height);
    }
    gravlo_canvas_resize(pixelWidth_, pixelHeight_);
}

Engine::Vec2 WebScreen::CssToReference(double clientX, double clientY) const {
    const double x = (clientX - canvas_.left) * pixelWidth_ / canvas_.width;
    const double y = (clientY - canvas_.top) * pixelHeight_ / canvas_.height;
    return letterbox_.ToReference({static_cast<float>(x), static_cast<float>(y)});
}

WebScreen::CssRect WebScreen::ReferenceToCss(const Engine::Render::Rect& rect) const {
    const Engine::Vec2 a = letterbox_.ToOutput({rect.x, rect.y});
    const Engine::Vec2 b = letterbox_.ToOutput({rect.xMax(), rect.yMax()});
    const double toCssX = canvas_.width / pixelWidth_, toCssY = canvas_.height / pixelHeight_;
    return {canvas_.left + a.x * toCssX, canvas_.top + a.y * toCssY, (b.x - a.x) * toCssX,
            (b.y - a.y) * toCssY};
}

}  // namespace Platform::Web
