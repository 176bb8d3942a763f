#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace Platform::Sdl {

// Writes the window's pictures through libpng: 8-bit RGBA, compressed.
class PngFile {
public:
    // `rgba` holds width × height pixels, rows top to bottom, 4 bytes each. Fails with
    // std::invalid_argument when the sizes do not match, and with std::runtime_error naming the file
    // and libpng's reason when it cannot be written.
    static void Write(const std::filesystem::path& file, int width, int height,
                      std::span<const std::uint8_t> rgba);
};

}  // namespace Platform::Sdl
