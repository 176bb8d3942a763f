#pragma once

#include <optional>

#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/render/Rect.h"
#include "platform/sdl/Letterbox.h"

namespace Platform::Web {

// The page's canvas: where it sits in CSS pixels, its backing store in device pixels (CSS size ×
// devicePixelRatio, so text stays sharp on a phone), the letterbox of the reference frame in that
// store (as tall as the screen's shape asks, Engine::Screen) and the page's safe area
// (env(safe-area-inset-*), as host.js reads it) in reference pixels. Read again every frame, so a
// rotation or a resized window takes effect at once.
class WebScreen {
public:
    struct CssRect {
        double left = 0, top = 0, width = 0, height = 0;
    };

    // Re-reads the canvas's place and the pixel ratio and resizes the backing store when they changed.
    void Update();

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    const Platform::Sdl::Letterbox& letterbox() const { return letterbox_; }
    // How far the page's unsafe edges reach into the reference frame.
    const Engine::Screen::Insets& safeInsets() const { return safeInsets_; }

    // A point in the page's CSS pixels (clientX/clientY) in reference pixels.
    Engine::Vec2 CssToReference(double clientX, double clientY) const;
    // A reference rect as the page's CSS pixels.
    CssRect ReferenceToCss(const Engine::Render::Rect& rect) const;

private:
    // Insets given in CSS pixels from the viewport's edges, as reference pixels inside the frame.
    Engine::Screen::Insets ToFrame(const Engine::Screen::Insets& css, double viewportWidth,
                                   double viewportHeight) const;

    CssRect canvas_;
    double pixelRatio_ = 1;
    int pixelWidth_ = static_cast<int>(Engine::Screen::kWidth);
    int pixelHeight_ = static_cast<int>(Engine::Screen::kMinHeight);
    Platform::Sdl::Letterbox letterbox_{pixelWidth_, pixelHeight_};
    Engine::Screen::Insets safeInsets_;
};

}  // namespace Platform::Web
