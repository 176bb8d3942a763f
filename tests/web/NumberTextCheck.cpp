// Prints the shortest text of many floats and doubles (std::to_chars) and what std::from_chars reads
// back from it, one line per value. Built twice by scripts/web-test.sh — for the host, whose C++
// library has these conversions, and for the browser, where platform/web/include/charconv supplies
// them — and the two outputs must be the same, so the save's JSON reads alike on both.
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

std::uint64_t Next(std::uint64_t& state) {  // splitmix64: the same sequence on every platform
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

template <class F, class Bits>
void Print(const char* kind, F value) {
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    *written.ptr = '\0';
    double parsed = 0;
    const auto read = std::from_chars(text, written.ptr, parsed);
    std::uint64_t parsedBits;
    std::memcpy(&parsedBits, &parsed, sizeof parsedBits);
    std::printf("%s %0*" PRIx64 " %s %d %016" PRIx64 "\n", kind, static_cast<int>(2 * sizeof bits),
                static_cast<std::uint64_t>(bits), text, read.ec == std::errc() && read.ptr == written.ptr,
                parsedBits);
}

}  // namespace

int main() {
    const std::vector<double> chosen = {0.0,
                                        -0.0,
                                        1.0,
                                        -1.0,
                                        0.1,
                                        0.26,
                                        0.5,
                                        1.5,
                                        2.5,
                                        10,
                                        100,
                                        1000,
                                        1e5,
                                        1e6,
                                        123456,
                                        1234567,
                                        1e16,
                                        1e17,
                                        1e21,
                                        1e22,
                                        1e-5,
                                        1e-4,
                                        1e-3,
                                        0.001234,
                                        3.14159265358979,
                                        2.718281828459045,
                                        7.038531e-26,
                                        9.999999,
                                        99999.99,
                                        0.3,
                                        1.0 / 3.0,
                                        2.0 / 3.0,
                                        16777216,
                                        16777217,
                                        5e-324,
                                        2.2250738585072014e-308,
                                        1.7976931348623157e308,
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity()};
    for (const double value : chosen) {
        Print<double, std::uint64_t>("d", value);
        Print<float, std::uint32_t>("f", static_cast<float>(value));
    }
    // Powers of two and ten, where the values that read back lie unevenly around the number.
    for (int e = -149; e <= 127; ++e) Print<float, std::uint32_t>("f", std::ldexp(1.0f, e));
    for (int e = -1074; e <= 1023; e += 7) Print<double, std::uint64_t>("d", std::ldexp(1.0, e));
    for (int e = -30; e <= 30; ++e) {
        Print<float, std::uint32_t>("f", static_cast<float>(std::pow(10.0, e)));
        Print<double, std::uint64_t>("d", std::pow(10.0, e));
    }
    // Any bit pattern that is a finite number.
    std::uint64_t state = 20240601;
    for (int i = 0; i < 20000; ++i) {
        const auto bits32 = static_cast<std::uint32_t>(Next(state));
        float f;
        std::memcpy(&f, &bits32, sizeof f);
        if (std::isfinite(f)) Print<float, std::uint32_t>("f", f);
        const std::uint64_t bits64 = Next(state);
        double d;
        std::memcpy(&d, &bits64, sizeof d);
        if (std::isfinite(d)) Print<double, std::uint64_t>("d", d);
    }
    // Game-like values: positions, progress and timings with a few decimals.
    for (int i = 0; i < 5000; ++i) {
        const double value = static_cast<double>(Next(state) % 2000000) / 1000.0 - 1000.0;
        Print<float, std::uint32_t>("f", static_cast<float>(value));
        Print<double, std::uint64_t>("d", value);
    }
    return 0;
}
