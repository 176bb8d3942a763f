#pragma once

#include <cstdint>
#include <random>

#include "engine/ResetHook.h"

namespace Engine {

// The engine's random source; seeded for reproducible runs.
class Random {
public:
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    static void Seed(std::uint32_t seed) { generator_.seed(seed); }

private:
    static inline std::mt19937 generator_{5489u};
    static inline const ResetHook resetHook_{[] { Seed(5489u); }, ResetHook::Phase::Engine};
};

}  // namespace Engine
