/*
 * Writes raw RGBA pixels to a PNG file with one call to libpng's simplified API, after checking
 * that the buffer matches the picture's size.
 */
#include "platform/sdl/PngFile.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace Platform::Sdl {

void PngFile::Write(const std::filesystem::path& file, int width, int height,
                    std::span<const std::uint8_t> rgba) {
    // The signs are tested first, since a negative side cast to size_t would become huge; 2 x 3
    // pixels need exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("PNG: pixel data does not match " + std::to_string(width) + "x" +
                                    std::to_string(height));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // libpng closes and removes a file it could not finish.
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("Cannot write PNG file " + file.string() + ": " + image.message);
}

}  // namespace Platform::Sdl
