/*
 * Turns a PNG into RGBA pixels in three steps: it walks the chunks and joins the image data,
 * unpacks the stored deflate blocks, then strips the filter byte from each row. ReadStoredPng adds
 * the loading of a file. Failures come back as an empty optional, so a test can report them;
 * checksums are stepped over without being compared.
 */
#pragma once

// Reads back the PNGs the game writes (8-bit RGBA, filter none, stored deflate blocks), so tests can
// sample their pixels without an image library. Anything else fails the read.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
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

// Needs four readable bytes from the given position on; callers check the size first.
inline std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

inline std::optional<Image> DecodeStoredPng(const std::vector<std::uint8_t>& png) {
    static const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature.begin(), signature.end(), png.begin())) return std::nullopt;
    Image image;
    std::vector<std::uint8_t> zlib;
    // A chunk takes 12 bytes besides its data: length, type and checksum, four each.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = BigEndian(png, at);
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // The length comes from the file, so it is checked before any data is touched.
        if (at + 12 + length > png.size()) return std::nullopt;
        const auto data = png.begin() + static_cast<std::ptrdiff_t>(at + 8);
        if (type == "IHDR") {
            image.width = static_cast<int>(BigEndian(png, at + 8));
            image.height = static_cast<int>(BigEndian(png, at + 12));
            // Bit depth 8 and colour type 6, which is RGBA; the later steps count on four bytes
            // per pixel.
            if (png[at + 16] != 8 || png[at + 17] != 6) return std::nullopt;
        } else if (type == "IDAT") {
            // Image data may be split over several chunks, but it is one zlib stream and has to be
            // joined before unpacking.
            zlib.insert(zlib.end(), data, data + length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    std::vector<std::uint8_t> raw;
    std::size_t at = 2;  // zlib header
    for (bool last = false; !last;) {
        // Five bytes head a stored block: a flag byte, the length and its complement. Without any
        // image data this check already fails the read.
        if (at + 5 > zlib.size() || (zlib[at] & 0x06) != 0) return std::nullopt;  // stored blocks only
        last = zlib[at] & 1;
        // Little-endian, unlike the chunk lengths: bytes 0x34 0x12 mean 0x1234.
        const std::size_t length = zlib[at + 1] | (zlib[at + 2] << 8);
        at += 5;
        if (at + length > zlib.size()) return std::nullopt;
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(at),
                   zlib.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // Each row has one filter byte in front: at 200×150 that is 801 × 150 = 120150 bytes.
    if (raw.size() != (row + 1) * static_cast<std::size_t>(image.height)) return std::nullopt;
    for (int y = 0; y < image.height; ++y) {
        const auto start = raw.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * (row + 1));
        // Filter 0 means the row's bytes are the pixels themselves.
        if (*start != 0) return std::nullopt;
        image.rgba.insert(image.rgba.end(), start + 1, start + 1 + static_cast<std::ptrdiff_t>(row));
    }
    return image;
}

inline std::optional<Image> ReadStoredPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return DecodeStoredPng(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace SdlTest
