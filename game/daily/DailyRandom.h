#pragma once

#include <cstdint>
#include <string_view>

namespace Gravlo::Daily {

// The daily stage's draws: splitmix64 seeded by the FNV-1a hash of the date's text. Whole numbers
// only, so the desktop and the web build draw the same stage for a date.
class DailyRandom {
public:
    explicit DailyRandom(std::string_view seedText) {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        for (const char c : seedText) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        state_ = hash;
    }

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // A whole number from `low` to `high`, both included (the slight bias of a modulo over 64 bits
    // is far below anything a stage could show).
    int Between(int low, int high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<int>(Next() % span);
    }
    // `low` + k × `step` for a k from 0 to `count` - 1: a value on a grid, exact in a float.
    float OnGrid(float low, float step, int count) {
        return low + step * static_cast<float>(Between(0, count - 1));
    }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

private:
    std::uint64_t state_;
};

}  // namespace Gravlo::Daily
