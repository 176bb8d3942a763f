#pragma once

// What the screenshot tests share: the program they play, its window's size, a pixel count and the
// files' size.

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "platform/sdl/PngReader.h"

namespace SdlTest {

inline const std::filesystem::path kProgram = std::filesystem::path(GRAVLO_BINARY_DIR) / "apps" / "gravlo";

// The window's default size: the 1080×1920 reference frame at half scale.
inline constexpr int kWidth = 540, kHeight = 960;

// Pixels within `tolerance` of `rgb` (the channels' distances summed) in the rectangle, in window pixels.
inline int CountNear(const Image& image, std::uint32_t rgb, int x0, int y0, int x1, int y1,
                     int tolerance = 40) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t c = image.Rgb(x, y);
            int distance = 0;
            for (const int shift : {16, 8, 0})
                distance +=
                    std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF));
            if (distance <= tolerance) ++count;
        }
    return count;
}

// A picture the game wrote compressed: a quarter of its raw pixels' size at most (stored, it is larger).
inline bool Compressed(const std::filesystem::path& file, const Image& image) {
    return std::filesystem::file_size(file) * 4 < image.rgba.size();
}

}  // namespace SdlTest
