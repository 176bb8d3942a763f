#pragma once

#include <memory>

namespace Engine {

// Base of everything a weak Ref<T> can point at. The shared flag outlives the object, so a handle
// held across frames can tell that its target has been destroyed.
class Object {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    const std::shared_ptr<bool>& liveness() const { return alive_; }

private:
    std::shared_ptr<bool> alive_;
};

}  // namespace Engine
