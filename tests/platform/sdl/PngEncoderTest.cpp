/*
 * Checks the encoder's checksums against known values, then encodes generated pictures and decodes
 * them again with the tests' own reader, so that every pixel is compared. Bad sizes and an
 * unwritable path must end in exceptions.
 */
#include "platform/sdl/PngEncoder.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/sdl/PngReader.h"

namespace {

using Platform::Sdl::PngEncoder;

// A view without a copy: the text must outlive the span, as the string literals passed here do.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(PngEncoder, ChecksumsMatchTheirPublishedValues) {
    EXPECT_EQ(PngEncoder::Crc32(Bytes("IEND")), 0xAE426082u);  // every PNG's last four bytes
    EXPECT_EQ(PngEncoder::Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(PngEncoder::Adler32(Bytes("Wikipedia")), 0x11E60398u);
}

// Red follows the column and green the row, so mixed-up channels, rows or columns change the
// result.
std::vector<std::uint8_t> Gradient(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                     static_cast<std::uint8_t>(x ^ y), 255});
    return rgba;
}

class PngEncoderRoundTrip : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PngEncoderRoundTrip, ReadsBackEveryPixel) {
    const auto [width, height] = GetParam();
    const std::vector<std::uint8_t> rgba = Gradient(width, height);
    const std::vector<std::uint8_t> png = PngEncoder::Encode(width, height, rgba);
    // The closing chunk is empty, so its type and checksum are the last eight bytes; the first
    // four of those must spell IEND to give this value.
    EXPECT_EQ(PngEncoder::Crc32(std::span(png).last(8).first(4)), 0xAE426082u);
    const auto image = SdlTest::DecodeStoredPng(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    EXPECT_EQ(image->rgba, rgba);
}

// One pixel; one row; and an image whose data needs several stored blocks (over 64 KiB).
INSTANTIATE_TEST_SUITE_P(PngEncoder, PngEncoderRoundTrip,
                         ::testing::Values(std::pair{1, 1}, std::pair{7, 1}, std::pair{200, 150}));

TEST(PngEncoder, RefusesPixelsThatDoNotMatchTheSize) {
    const std::vector<std::uint8_t> rgba(4 * 10);
    // Nine pixels need 36 bytes and 40 are given. In the next call no bytes match a width of 0, so
    // the size itself has to be refused.
    EXPECT_THROW(PngEncoder::Encode(3, 3, rgba), std::invalid_argument);
    EXPECT_THROW(PngEncoder::Encode(0, 10, {}), std::invalid_argument);
}

TEST(PngEncoder, NamesTheFileItCannotWrite) {
    const std::vector<std::uint8_t> rgba(4, 255);
    // Caught by hand because the message is examined too: it must name the path.
    try {
        PngEncoder::Write("/nonexistent-folder/shot.png", 1, 1, rgba);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent-folder/shot.png"), std::string::npos);
    }
}

}  // namespace
