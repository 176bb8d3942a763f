/*
 * Turns a text command into textured rectangles. Draw splits the text at newlines, gets a cached
 * texture for each non-empty line from LineTexture, places the lines within the bounds and passes
 * them to Blit, the shadow before the text. Bounds and font size are scaled by the letterbox to
 * output pixels first, so the layout works in the same unit as the textures. The frame counter
 * ties drawing to eviction: LineTexture stamps lines with it, and EndFrame advances it and drops
 * stale ones.
 */
#include "platform/sdl/TextPainter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Text.h"
#include "platform/sdl/ColorChannel.h"

namespace Platform::Sdl {

namespace {

using Engine::Render::HorizontalAlign;
using Engine::Render::VerticalAlign;

// A line last used at frame 10 is still kept when the counter reads 130 and is dropped when it
// reaches 131.
constexpr std::uint64_t kKeepFrames = 120;

// Empty parts are kept because they take up a line's height: "a\n\nb" gives "a", "" and "b", and a
// trailing newline adds an empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Text is drawn at the font size the output gives it, whole pixels.
int PixelSize(float size, const Letterbox& letterbox) {
    return std::max(1, static_cast<int>(std::lround(size * letterbox.scale())));
}

}  // namespace

// Colour is not part of the key, so a shadow and its text share one texture. Failures return null
// and are not cached, so the next draw tries again. Draw holds several of these pointers at once,
// which works because inserting into a std::map does not move its existing entries.
TextPainter::Line* TextPainter::LineTexture(int pixelSize, const std::string& text) {
    const auto key = std::make_pair(pixelSize, text);
    if (auto found = lines_.find(key); found != lines_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    TTF_Font* font = fonts_.At(pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    Line line;
    line.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    line.width = surface->w;
    line.height = surface->h;
    line.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!line.texture) return nullptr;
    SDL_SetTextureBlendMode(line.texture.get(), SDL_BLENDMODE_BLEND);
    return &lines_.emplace(key, std::move(line)).first->second;
}

void TextPainter::Blit(const Line& line, float x, float y, Engine::Render::Color color) {
    SDL_SetTextureColorMod(line.texture.get(), ColorChannel(color.r), ColorChannel(color.g),
                           ColorChannel(color.b));
    SDL_SetTextureAlphaMod(line.texture.get(), ColorChannel(color.a));
    const SDL_FRect target{std::round(x), std::round(y), static_cast<float>(line.width),
                           static_cast<float>(line.height)};
    SDL_RenderCopyF(renderer_, line.texture.get(), nullptr, &target);
}

float TextPainter::Width(std::string_view line, float size, const Letterbox& letterbox) {
    TTF_Font* font = fonts_.At(PixelSize(size, letterbox));
    int width = 0;
    // The copy supplies the terminating null that SDL_ttf needs and a string_view does not
    // promise.
    if (!font || TTF_SizeUTF8(font, std::string(line).c_str(), &width, nullptr) != 0)
        return Engine::UI::Text::MeasureWidth(line, size);
    return static_cast<float>(width) / letterbox.scale();
}

void TextPainter::Draw(const Engine::Render::TextCommand& text, const Letterbox& letterbox) {
    if (text.text.empty() || text.color.a <= 0) return;
    const int pixelSize = PixelSize(text.size, letterbox);
    TTF_Font* font = fonts_.At(pixelSize);
    if (!font) return;
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    // Makes the last line count with its full font height: with a skip of 30, a height of 34 and
    // three lines, the block is 90 + 4 = 94.
    const float ascentGap = static_cast<float>(TTF_FontHeight(font)) - lineSkip;

    std::vector<const Line*> lines;
    for (const std::string& part : SplitLines(text.text))
        lines.push_back(part.empty() ? nullptr : LineTexture(pixelSize, part));
    const float blockHeight = lineSkip * static_cast<float>(lines.size()) + ascentGap;

    const Engine::Vec2 topLeft = letterbox.ToOutput({text.bounds.x, text.bounds.y});
    const float width = text.bounds.width * letterbox.scale(),
                height = text.bounds.height * letterbox.scale();
    float y = topLeft.y;
    if (text.align.vertical == VerticalAlign::Middle)
        y += (height - blockHeight) * 0.5f;
    else if (text.align.vertical == VerticalAlign::Bottom)
        y += height - blockHeight;

    const Engine::Vec2 shadow = text.shadowOffset * letterbox.scale();
    for (const Line* line : lines) {
        // Null stands for an empty line or one that failed to render; y still advances, so the
        // lines below keep their places.
        if (line) {
            float x = topLeft.x;
            if (text.align.horizontal == HorizontalAlign::Center)
                x += (width - static_cast<float>(line->width)) * 0.5f;
            else if (text.align.horizontal == HorizontalAlign::Right)
                x += width - static_cast<float>(line->width);
            if (text.shadow && text.shadowColor.a > 0)
                Blit(*line, x + shadow.x, y + shadow.y, text.shadowColor);
            Blit(*line, x, y, text.color);
        }
        y += lineSkip;
    }
}

void TextPainter::EndFrame() {
    ++frame_;
    std::erase_if(lines_, [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace Platform::Sdl
