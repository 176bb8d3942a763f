#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>

namespace Platform::Sdl {

// The game's one font, opened once per pixel size. A font file that cannot be opened is reported
// once (naming the file) and text is then left out rather than stopping the game.
class FontCache {
public:
    explicit FontCache(std::filesystem::path file) : file_(std::move(file)) {}

    // Null when the font cannot be opened.
    TTF_Font* At(int pixelSize);
    const std::filesystem::path& file() const { return file_; }

private:
    struct CloseFont {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };

    std::filesystem::path file_;
    std::map<int, std::unique_ptr<TTF_Font, CloseFont>> fonts_;
    bool failed_ = false;
};

}  // namespace Platform::Sdl
