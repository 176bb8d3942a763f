#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/Node.h"
#include "engine/Runtime.h"

namespace Engine {

namespace {

using Shape = Collider::Shape;

constexpr float kParallelEpsilon = 1e-6f;

bool SpheresOverlap(const Shape& a, const Shape& b) {
    const Vec3 offset = b.centre - a.centre;
    const float reach = a.radius + b.radius;
    return Vec3::Dot(offset, offset) <= reach * reach;
}

bool SphereOverlapsBox(const Shape& sphere, const Shape& box) {
    const Vec3 offset = sphere.centre - box.centre;
    const float extents[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    float distanceSquared = 0;
    for (int i = 0; i < 3; ++i) {
        const float along = Vec3::Dot(offset, box.axes[i]);
        const float outside = std::abs(along) - extents[i];
        if (outside > 0) distanceSquared += outside * outside;
    }
    return distanceSquared <= sphere.radius * sphere.radius;
}

float ProjectedRadius(const Shape& box, Vec3 axis) {
    return box.halfExtents.x * std::abs(Vec3::Dot(box.axes[0], axis)) +
           box.halfExtents.y * std::abs(Vec3::Dot(box.axes[1], axis)) +
           box.halfExtents.z * std::abs(Vec3::Dot(box.axes[2], axis));
}

// Separating-axis test over both boxes' face normals and their nine edge cross products.
bool BoxesOverlap(const Shape& a, const Shape& b) {
    const Vec3 offset = b.centre - a.centre;
    const auto separatedAlong = [&](Vec3 axis) {
        return std::abs(Vec3::Dot(offset, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
    };
    for (const Vec3& axis : a.axes)
        if (separatedAlong(axis)) return false;
    for (const Vec3& axis : b.axes)
        if (separatedAlong(axis)) return false;
    for (const Vec3& edgeA : a.axes) {
        for (const Vec3& edgeB : b.axes) {
            const Vec3 axis = Vec3::Cross(edgeA, edgeB);
            // Parallel edges give no new axis; the face normals above already cover that direction.
            if (Vec3::Dot(axis, axis) < kParallelEpsilon) continue;
            if (separatedAlong(axis.Normalized())) return false;
        }
    }
    return true;
}

bool ShapesOverlap(const Shape& a, const Shape& b) {
    const bool aSphere = a.kind == Shape::Kind::Sphere;
    const bool bSphere = b.kind == Shape::Kind::Sphere;
    if (aSphere && bSphere) return SpheresOverlap(a, b);
    if (aSphere) return SphereOverlapsBox(a, b);
    if (bSphere) return SphereOverlapsBox(b, a);
    return BoxesOverlap(a, b);
}

Vec3 WorldHalfSize(const Shape& shape) {
    if (shape.kind == Shape::Kind::Sphere) return {shape.radius, shape.radius, shape.radius};
    const Vec3& h = shape.halfExtents;
    const Vec3* axes = shape.axes;
    return {h.x * std::abs(axes[0].x) + h.y * std::abs(axes[1].x) + h.z * std::abs(axes[2].x),
            h.x * std::abs(axes[0].y) + h.y * std::abs(axes[1].y) + h.z * std::abs(axes[2].y),
            h.x * std::abs(axes[0].z) + h.y * std::abs(axes[1].z) + h.z * std::abs(axes[2].z)};
}

}  // namespace

void Physics::Register(Collider& collider) {
    if (collider.contactId_ != 0) return;
    collider.contactId_ = nextContactId_++;
    colliders_.push_back(&collider);
    orderStale_ = true;
}

void Physics::Unregister(Collider& collider) {
    if (collider.contactId_ == 0) return;
    collider.contactId_ = 0;
    std::erase(colliders_, &collider);
    orderStale_ = true;
}

void Physics::Step() {
    MeasureColliders();
    FindContacts();
    ReportEntered();
}

void Physics::MeasureColliders() {
    const std::size_t count = colliders_.size();
    shapes_.resize(count);
    bounds_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        shapes_[i] = colliders_[i]->WorldShape();
        const Vec3 half = WorldHalfSize(shapes_[i]);
        bounds_[i] = {shapes_[i].centre - half, shapes_[i].centre + half};
    }
    if (orderStale_) {
        byLowestY_.resize(count);
        std::iota(byLowestY_.begin(), byLowestY_.end(), std::size_t{0});
        orderStale_ = false;
    }
    // Insertion sort: colliders barely move between steps, so this is close to one linear pass.
    for (std::size_t i = 1; i < count; ++i) {
        const std::size_t index = byLowestY_[i];
        std::size_t j = i;
        for (; j > 0 && bounds_[byLowestY_[j - 1]].min.y > bounds_[index].min.y; --j)
            byLowestY_[j] = byLowestY_[j - 1];
        byLowestY_[j] = index;
    }
}

void Physics::FindContacts() {
    std::swap(previous_, contacts_);
    contacts_.clear();
    const std::size_t count = byLowestY_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t a = byLowestY_[i];
        const Bounds& boundsA = bounds_[a];
        // Sweep along y: only colliders starting below this one's top can overlap it.
        for (std::size_t k = i + 1; k < count && bounds_[byLowestY_[k]].min.y <= boundsA.max.y; ++k) {
            const std::size_t b = byLowestY_[k];
            const Bounds& boundsB = bounds_[b];
            if (boundsA.max.x < boundsB.min.x || boundsB.max.x < boundsA.min.x) continue;
            if (boundsA.max.z < boundsB.min.z || boundsB.max.z < boundsA.min.z) continue;
            Collider* first = colliders_[a];
            Collider* second = colliders_[b];
            if (!first->isTrigger() && !second->isTrigger()) continue;
            if (!ShapesOverlap(shapes_[a], shapes_[b])) continue;
            if (second->contactId_ < first->contactId_) std::swap(first, second);
            contacts_.push_back({first->contactId_, second->contactId_, first, second});
        }
    }
    std::sort(contacts_.begin(), contacts_.end());
}

void Physics::ReportEntered() {
    entered_.clear();
    for (const Contact& contact : contacts_)
        if (!std::binary_search(previous_.begin(), previous_.end(), contact))
            entered_.push_back({contact.first, contact.second, contact.firstId, contact.secondId});

    // Callbacks may change the collider list; the pass only walks its own snapshot of new pairs.
    for (std::size_t i = 0; i < entered_.size(); ++i) {
        const Entered& pair = entered_[i];
        Collider* first = pair.first.get();
        Collider* second = pair.second.get();
        if (!first || !second || first->contactId_ != pair.firstId || second->contactId_ != pair.secondId)
            continue;
        Notify(*first, *second);
        Notify(*second, *first);
    }
    entered_.clear();  // drop the handles until the next step
}

void Physics::Notify(Collider& self, Collider& other) {
    Node& node = self.node();
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        Component& component = node.component(i);
        if (component.isActiveAndEnabled()) Runtime::Guard([&] { component.OnTriggerEnter(other); });
    }
}

void Physics::Reset() {
    for (Collider* collider : colliders_) collider->contactId_ = 0;
    colliders_.clear();
    shapes_.clear();
    bounds_.clear();
    byLowestY_.clear();
    orderStale_ = false;
    contacts_.clear();
    previous_.clear();
    entered_.clear();
    nextContactId_ = 1;
}

}  // namespace Engine
