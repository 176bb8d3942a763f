/*
 * Writes pixels to PNG files in a temporary folder and reads them back through SdlTest::ReadPng,
 * so the writer is judged by what libpng decodes and not by its own bytes. The remaining tests
 * cover the compressed size, a truncated file, and the two kinds of error: a pixel buffer that
 * does not fit the size and a path that cannot be written.
 */
#include "platform/sdl/PngFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/sdl/PngReader.h"

namespace {

namespace fs = std::filesystem;

using Platform::Sdl::PngFile;

// Red follows the column, green the row and blue both, so pixels shifted by a column or a row do
// not compare equal. The casts wrap at 256.
std::vector<std::uint8_t> Gradient(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                     static_cast<std::uint8_t>(x ^ y), 255});
    return rgba;
}

class PngFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir_ = fs::temp_directory_path() / ("gravlo-png-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

class PngFileRoundTrip : public PngFileTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PngFileRoundTrip, ReadsBackEveryPixel) {
    const auto [width, height] = GetParam();
    const std::vector<std::uint8_t> rgba = Gradient(width, height);
    PngFile::Write(dir_ / "shot.png", width, height, rgba);
    const auto image = SdlTest::ReadPng(dir_ / "shot.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    EXPECT_EQ(image->rgba, rgba);
}

// One pixel; one row; a frame wider than 256 pixels, whose rows do not repeat.
INSTANTIATE_TEST_SUITE_P(PngFile, PngFileRoundTrip,
                         ::testing::Values(std::pair{1, 1}, std::pair{7, 1}, std::pair{540, 300}));

TEST_F(PngFileTest, CompressesAFrameOfFewColours) {
    // A window-sized sky with a band across it, as most of a game's frame is.
    constexpr int kWidth = 540, kHeight = 960;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            rgba.insert(rgba.end(), {8, 10, static_cast<std::uint8_t>(y > 400 && y < 480 ? 200 : 26), 255});
    PngFile::Write(dir_ / "sky.png", kWidth, kHeight, rgba);
    // 540 × 960 × 4 is 2,073,600 bytes, so the file must stay under 20,736.
    EXPECT_LT(fs::file_size(dir_ / "sky.png"), rgba.size() / 100);
    const auto image = SdlTest::ReadPng(dir_ / "sky.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rgba, rgba);
}

TEST_F(PngFileTest, ACutFileDoesNotRead) {
    const std::vector<std::uint8_t> rgba = Gradient(64, 64);
    PngFile::Write(dir_ / "shot.png", 64, 64, rgba);
    fs::resize_file(dir_ / "shot.png", fs::file_size(dir_ / "shot.png") / 2);
    EXPECT_FALSE(SdlTest::ReadPng(dir_ / "shot.png"));
}

TEST_F(PngFileTest, RefusesPixelsThatDoNotMatchTheSize) {
    // Ten pixels: one too many for 3×3. The empty buffer below does match 0×10, so there the zero
    // width itself must be refused.
    const std::vector<std::uint8_t> rgba(4 * 10);
    EXPECT_THROW(PngFile::Write(dir_ / "a.png", 3, 3, rgba), std::invalid_argument);
    EXPECT_THROW(PngFile::Write(dir_ / "b.png", 0, 10, {}), std::invalid_argument);
    EXPECT_FALSE(fs::exists(dir_ / "a.png"));
}

TEST_F(PngFileTest, NamesTheFileItCannotWrite) {
    // Four bytes fit 1×1, so the size check passes and the error comes from the missing folder.
    const std::vector<std::uint8_t> rgba(4, 255);
    try {
        PngFile::Write("/nonexistent-folder/shot.png", 1, 1, rgba);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent-folder/shot.png"), std::string::npos)
            << error.what();
    }
}

}  // namespace
