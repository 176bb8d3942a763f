#pragma once

// Reads back the PNGs the game writes through libpng, the library that wrote them, so tests can sample
// their pixels. A file that is missing, not a PNG or damaged (a bad checksum, cut short) fails the read.

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace SdlTest {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // Gives 0xRRGGBB without the alpha. The point must lie inside the image, as no range is
    // checked here.
    std::uint32_t Rgb(int x, int y) const {
        const std::size_t at =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return (std::uint32_t{rgba[at]} << 16) | (std::uint32_t{rgba[at + 1]} << 8) | rgba[at + 2];
    }
};

inline std::optional<Image> ReadPng(const std::filesystem::path& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) return std::nullopt;
    png.format = PNG_FORMAT_RGBA;
    Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // Finishing frees libpng's state whether or not it succeeds.
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) return std::nullopt;
    return image;
}

}  // namespace SdlTest
