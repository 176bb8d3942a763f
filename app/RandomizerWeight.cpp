/*
 * Keeps the weight total in step with a list fixed at construction, so a draw needs one random
 * number and one walk.
 */
#include "app/RandomizerWeight.h"

#include "engine/Random.h"

namespace App::Utils {

RandomizerWeight::RandomizerWeight(std::vector<ObjectWithWeight> objects) : objects_(std::move(objects)) {
    for (const ObjectWithWeight& object : objects_) totalWeight_ += object.weight();
}

int RandomizerWeight::DrawValue() const {
    return Engine::Random::Range(0, totalWeight_);
}

const ObjectWithWeight* RandomizerWeight::Pick(int r) const {
    int sum = 0;
    for (const ObjectWithWeight& object : objects_) {
        sum += object.weight();
        // Weights 2 and 3 total 5: r from 0 to 2 picks the first object, 3 or 4 the second.
        if (r <= sum) return &object;
    }
    return nullptr;
}

}  // namespace App::Utils
