/*
 * Draws integers from one shared generator; Range(0, 3) gives 0, 1 or 2.
 */
#include "engine/Random.h"

namespace Engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator_);
}

}  // namespace Engine
