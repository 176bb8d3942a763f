// The sample's programs stand for any game on Orvex: nothing of Gravlo is linked into them, so no text
// of Gravlo's can be found in them, in any case. Paths of this checkout and its build are left out:
// a checkout may sit in a folder of any name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kSampleBuild = fs::path(GRAVLO_BINARY_DIR) / "samples" / "architecture";

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void Erase(std::string& bytes, const std::string& text) {
    for (std::size_t at = bytes.find(text); !text.empty() && at != std::string::npos;
         at = bytes.find(text, at))
        bytes.erase(at, text.size());
}

// The printable bytes around `at`, to say which text it was.
std::string Around(const std::string& bytes, std::size_t at) {
    std::size_t begin = at, end = at;
    while (begin > 0 && at - begin < 60 && std::isprint(static_cast<unsigned char>(bytes[begin - 1])))
        --begin;
    while (end < bytes.size() && end - at < 60 && std::isprint(static_cast<unsigned char>(bytes[end]))) ++end;
    return bytes.substr(begin, end - begin);
}

TEST(OrvexSamplePrograms, HoldNoTextOfGravlo) {
    int checked = 0;
    for (const char* name : {"orvex-sample-sim", "orvex-sample"}) {
        SCOPED_TRACE(name);
        const fs::path program = kSampleBuild / name;
        if (!fs::exists(program)) {
            EXPECT_STRNE(name, "orvex-sample-sim") << "the headless program is always built";
            continue;  // the window's program needs SDL's development files
        }
        std::ifstream in(program, std::ios::binary);
        std::string bytes = Lowered(std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_FALSE(bytes.empty());
        Erase(bytes, Lowered(fs::path(GRAVLO_BINARY_DIR).lexically_normal().string()));
        Erase(bytes, Lowered(fs::path(GRAVLO_SOURCE_DIR).lexically_normal().string()));
        const std::size_t at = bytes.find("gravlo");
        EXPECT_EQ(at, std::string::npos) << "\"" << Around(bytes, at) << "\"";
        ++checked;
    }
    EXPECT_GE(checked, 1);
}

}  // namespace
