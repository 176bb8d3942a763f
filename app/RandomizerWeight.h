#pragma once

#include <memory>
#include <vector>

#include "app/ObjectWithWeight.h"

namespace App::Utils {

// One weighted draw over a list of objects.
class RandomizerWeight {
public:
    explicit RandomizerWeight(std::vector<ObjectWithWeight> objects);

    const std::vector<ObjectWithWeight>& objects() const { return objects_; }
    int totalWeight() const { return totalWeight_; }

    // Draws r uniformly in [0, totalWeight) (0 when the total is 0) and returns the winner of r.
    template <class T>
    std::shared_ptr<T> GetRandom() const {
        const ObjectWithWeight* winner = Pick(DrawValue());
        return winner ? winner->TryGetObject<T>() : nullptr;
    }

    // The object that wins the value r: walking in order with a running sum s of the weights, the
    // first with r <= s. The first object therefore also wins r equal to its own weight, even a
    // weight of 0. Null only when there are no objects.
    const ObjectWithWeight* Pick(int r) const;

private:
    int DrawValue() const;

    std::vector<ObjectWithWeight> objects_;
    int totalWeight_ = 0;
};

}  // namespace App::Utils
