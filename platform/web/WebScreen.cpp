#include "platform/web/WebScreen.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

// The canvas's client rect, the pixel ratio, the safe-area insets (top, right, bottom, left, in CSS
// pixels from the viewport's edges) and the viewport's size, into out[0..10]; resizes the canvas's backing
// store to width × height when those differ. The JavaScript bodies below are not C++ to the formatter.
// clang-format off
EM_JS(void, orvex_canvas_geometry, (double* out), {
    const canvas = OrvexHost.canvas;
    const rect = canvas.getBoundingClientRect();
    const safe = OrvexHost.safeArea();
    HEAPF64.set([ rect.left, rect.top, rect.width, rect.height, window.devicePixelRatio || 1,
                  safe.top, safe.right, safe.bottom, safe.left,
                  document.documentElement.clientWidth, document.documentElement.clientHeight ], out >> 3);
});

EM_JS(void, orvex_canvas_resize, (int width, int height), {
    const canvas = OrvexHost.canvas;
    if (canvas.width != width) canvas.width = width;
    if (canvas.height != height) canvas.height = height;
});
// clang-format on

namespace Platform::Web {

namespace {

constexpr double kMaxPixelRatio = 2.0;

}  // namespace

void WebScreen::Update() {
    double geometry[11] = {};
    orvex_canvas_geometry(geometry);
    canvas_ = {geometry[0], geometry[1], std::max(geometry[2], 1.0), std::max(geometry[3], 1.0)};
    // Past two device pixels a CSS pixel a phone's screen looks no sharper, but its canvas costs
    // more than a frame to fill at three (a 390×844 screen is 1170×2532 pixels).
    pixelRatio_ = std::min(geometry[4] > 0 ? geometry[4] : 1.0, kMaxPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(canvas_.width * pixelRatio_)));
    const int height = std::max(1, static_cast<int>(std::lround(canvas_.height * pixelRatio_)));
    if (width != pixelWidth_ || height != pixelHeight_) {
        pixelWidth_ = width;
        pixelHeight_ = height;
        letterbox_ = Platform::Sdl::Letterbox(width, height);
    }
    orvex_canvas_resize(pixelWidth_, pixelHeight_);
    safeInsets_ = ToFrame({static_cast<float>(geometry[5]), static_cast<float>(geometry[6]),
                           static_cast<float>(geometry[7]), static_cast<float>(geometry[8])},
                          geometry[9], geometry[10]);
}

Engine::Screen::Insets WebScreen::ToFrame(const Engine::Screen::Insets& css, double viewportWidth,
                                          double viewportHeight) const {
    // The part of each inset that reaches past the canvas's edge and past the bars of the letterbox.
    const double right = canvas_.left + canvas_.width, bottom = canvas_.top + canvas_.height;
    const double toPixelsX = pixelWidth_ / canvas_.width, toPixelsY = pixelHeight_ / canvas_.height;
    const Engine::Vec2 bars = letterbox_.offset();
    const auto inside = [this](double pixels, float bar) {
        return static_cast<float>(std::max(0.0, (pixels - bar) / letterbox_.scale()));
    };
    return {inside((css.top - canvas_.top) * toPixelsY, bars.y),
            inside((css.right - (viewportWidth - right)) * toPixelsX, bars.x),
            inside((css.bottom - (viewportHeight - bottom)) * toPixelsY, bars.y),
            inside((css.left - canvas_.left) * toPixelsX, bars.x)};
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
