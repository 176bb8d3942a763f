#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace Platform::Sdl {

// A minimal PNG writer: 8-bit RGBA, no filtering, deflate in stored (uncompressed) blocks, so it needs
// no compression library. Files are larger than usual, which screenshots can afford.
class PngEncoder {
public:
    // `rgba` holds width × height pixels, rows top to bottom, 4 bytes each. Fails with
    // std::invalid_argument when the sizes do not match.
    static std::vector<std::uint8_t> Encode(int width, int height, std::span<const std::uint8_t> rgba);
    // Fails with std::runtime_error naming the file when it cannot be written.
    static void Write(const std::filesystem::path& file, int width, int height,
                      std::span<const std::uint8_t> rgba);

    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
    static std::uint32_t Adler32(std::span<const std::uint8_t> bytes);
};

}  // namespace Platform::Sdl
