#pragma once

#include <any>
#include <memory>
#include <string>

#include "engine/TypeName.h"
#include "framework/Errors.h"

namespace App::Utils {

// A target object of any kind with a chance weight. Targets are shared pointers (or empty).
class ObjectWithWeight {
public:
    ObjectWithWeight(std::any targetObject, int weight)
        : targetObject_(std::move(targetObject)), weight_(weight) {}

    int weight() const { return weight_; }
    void SetWeight(int weight) { weight_ = weight; }
    const std::any& targetObject() const { return targetObject_; }
    void SetTargetObject(std::any targetObject) { targetObject_ = std::move(targetObject); }

    // The target as a T: null when there is none, an invalid-cast error when it holds something else.
    template <class T>
    std::shared_ptr<T> GetObject() const {
        if (!targetObject_.has_value()) return nullptr;
        if (const auto* target = std::any_cast<std::shared_ptr<T>>(&targetObject_)) return *target;
        throw Orvex::InvalidCastError("Unable to cast object of type '" +
                                      Engine::TypeName(targetObject_.type()) + "' to type '" +
                                      Engine::TypeName<std::shared_ptr<T>>() + "'.");
    }
    // The target as a T, or null when it is none or not a T.
    template <class T>
    std::shared_ptr<T> TryGetObject() const {
        const auto* target = std::any_cast<std::shared_ptr<T>>(&targetObject_);
        return target ? *target : nullptr;
    }

private:
    std::any targetObject_;
    int weight_ = 0;
};

}  // namespace App::Utils
