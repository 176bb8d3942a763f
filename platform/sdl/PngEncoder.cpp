/*
 * Writes RGBA pixels as a PNG without compressing them. Encode puts a filter byte before each row,
 * wraps the rows in a zlib stream of stored blocks and frames that as chunks; Write saves the
 * result to a file. Two checksums are involved: Adler-32 over the raw rows inside the zlib stream,
 * and CRC-32 over each chunk.
 */
#include "platform/sdl/PngEncoder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <string>

namespace Platform::Sdl {

namespace {

// Most significant byte first, as PNG and the zlib trailer require: 258 becomes 0, 0, 1, 2.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the data alone, without type or CRC. The array parameter takes exactly four
// letters plus the terminator, which is not written.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the chunk type and its data.
    PutBigEndian(out, PngEncoder::Crc32(std::span(out).subspan(typeAt)));
}

// A zlib stream whose deflate data is a run of stored blocks.
std::vector<std::uint8_t> StoredZlib(std::span<const std::uint8_t> raw) {
    // A stored block's length field has 16 bits, so longer data is split: 70000 bytes become
    // blocks of 65535 and 4465.
    constexpr std::size_t kMaxBlock = 65535;
    std::vector<std::uint8_t> out{0x78, 0x01};  // deflate, 32 KiB window, no dictionary, check bits ok
    std::size_t at = 0;
    // The body runs at least once, so even empty input gets the final block that a deflate stream
    // must have.
    do {
        const std::size_t length = std::min(kMaxBlock, raw.size() - at);
        const bool last = at + length == raw.size();
        out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        const auto len = static_cast<std::uint16_t>(length);
        // The length is followed by its complement, which lets a decoder check it; both go low
        // byte first, unlike the big-endian checksum at the end.
        const auto nlen = static_cast<std::uint16_t>(~len);
        out.insert(out.end(), {static_cast<std::uint8_t>(len & 0xFF), static_cast<std::uint8_t>(len >> 8),
                               static_cast<std::uint8_t>(nlen & 0xFF), static_cast<std::uint8_t>(nlen >> 8)});
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    PutBigEndian(out, PngEncoder::Adler32(raw));
    return out;
}

}  // namespace

std::uint32_t PngEncoder::Crc32(std::span<const std::uint8_t> bytes) {
    // Built on the first call and reused: entry n is the remainder for the single byte n, so the
    // loop below handles a byte at a time instead of a bit.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t PngEncoder::Adler32(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : bytes) {
        // Reducing at every byte keeps both sums below the modulus, so they fit in 16 bits each.
        // The single byte 97 gives a = 98 and b = 98, hence 0x00620062.
        a = (a + byte) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> PngEncoder::Encode(int width, int height, std::span<const std::uint8_t> rgba) {
    // The sign checks come first, since a negative size cast to size_t would turn into a huge
    // number.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("PNG: pixel data does not match " + std::to_string(width) + "x" +
                                    std::to_string(height));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw;
    // Each row takes one extra byte for its filter: a 2x1 image has 1 + 8 = 9 raw bytes.
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        const auto row = rgba.subspan(static_cast<std::size_t>(y) * rowBytes, rowBytes);
        raw.insert(raw.end(), row.begin(), row.end());
    }

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    // IHDR must come first and IEND last; the single IDAT between them holds the whole stream.
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    return png;
}

void PngEncoder::Write(const std::filesystem::path& file, int width, int height,
                       std::span<const std::uint8_t> rgba) {
    const std::vector<std::uint8_t> png = Encode(width, height, rgba);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffer, so a late write error shows in the check below, as does a file
    // that could not be opened.
    out.close();
    if (!out) throw std::runtime_error("Cannot write PNG file " + file.string());
}

}  // namespace Platform::Sdl
