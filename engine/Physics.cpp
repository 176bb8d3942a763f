#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/ShapeOverlap.h"

namespace Engine {

namespace {

// Bounds whose bottom is not a number overlap nothing; they sort last so the order stays strict.
float SortKey(float bottom) {
    return std::isnan(bottom) ? std::numeric_limits<float>::infinity() : bottom;
}

}  // namespace

void Physics::Register(Collider& collider) {
    if (collider.contactId_ != 0) return;
    collider.contactId_ = nextContactId_++;
    std::uint32_t body = static_cast<std::uint32_t>(bodies_.size());
    if (freeBodies_.empty()) {
        bodies_.emplace_back();
    } else {
        body = freeBodies_.back();
        freeBodies_.pop_back();
    }
    bodies_[body] = Body{};
    bodies_[body].collider = &collider;
    collider.body_ = body;
    Transform& transform = collider.transform();
    collider.nextOnNode_ = transform.colliders_;
    transform.colliders_ = &collider;
    Queue(body);
}

void Physics::Unregister(Collider& collider) {
    if (collider.contactId_ == 0) return;
    const std::uint32_t body = collider.body_;
    Body& record = bodies_[body];
    const std::uint64_t id = collider.contactId_;
    std::erase_if(contacts_, [id](const Contact& c) { return c.firstId == id || c.secondId == id; });
    if (record.sorted)
        sweep_.erase(
            std::lower_bound(sweep_.begin(), sweep_.end(), Entry{SortKey(record.bounds.min.y), body}));
    if (record.queued) std::erase(queued_, body);
    Collider** link = &collider.transform().colliders_;
    while (*link != &collider) link = &(*link)->nextOnNode_;
    *link = collider.nextOnNode_;
    record = Body{};
    freeBodies_.push_back(body);
    collider.contactId_ = 0;
    collider.body_ = Collider::kNoBody;
    collider.nextOnNode_ = nullptr;
}

void Physics::Moved(const Transform& transform) {
    for (Collider* collider = transform.colliders_; collider; collider = collider->nextOnNode_)
        Queue(collider->body_);
}

void Physics::Remeasure(Collider& collider) {
    if (collider.contactId_ != 0) Queue(collider.body_);
}

void Physics::Queue(std::uint32_t body) {
    if (bodies_[body].queued) return;
    bodies_[body].queued = true;
    queued_.push_back(body);
}

void Physics::Step() {
    if (queued_.empty()) return;  // nothing moved, changed or arrived: every pair is as it was
    MeasureQueued();
    FindContacts();
    ReportEntered();
}

void Physics::MeasureQueued() {
    for (const std::uint32_t body : queued_) {
        Body& record = bodies_[body];
        const float oldBottom = SortKey(record.bounds.min.y);
        const Collider::Shape shape = record.collider->WorldShape();
        const Vec3 half = ShapeOverlap::HalfBounds(shape);
        record.bounds = {shape.centre - half, shape.centre + half};
        tallest_ = std::max(tallest_, record.bounds.max.y - record.bounds.min.y);
        const float bottom = SortKey(record.bounds.min.y);
        if (!record.sorted)
            arrivals_.push_back({bottom, body});
        else if (bottom != oldBottom)  // a piece sliding sideways keeps its place
            Resort(body, oldBottom);
    }
    if (!arrivals_.empty()) SortArrivals();
}

// One body's bottom changed: it moves to its new place, which is a step or two away for anything
// that moves smoothly.
void Physics::Resort(std::uint32_t body, float oldBottom) {
    std::size_t i = std::lower_bound(sweep_.begin(), sweep_.end(), Entry{oldBottom, body}) - sweep_.begin();
    sweep_[i].bottom = SortKey(bodies_[body].bounds.min.y);
    for (; i > 0 && sweep_[i] < sweep_[i - 1]; --i) std::swap(sweep_[i], sweep_[i - 1]);
    for (; i + 1 < sweep_.size() && sweep_[i + 1] < sweep_[i]; ++i) std::swap(sweep_[i], sweep_[i + 1]);
}

// New bodies join the order in one merge, so a stage that appears with thousands of colliders costs
// one sort of them, not one insertion each. The tallest height is found anew from what is left.
void Physics::SortArrivals() {
    std::sort(arrivals_.begin(), arrivals_.end());
    merged_.resize(sweep_.size() + arrivals_.size());
    std::merge(sweep_.begin(), sweep_.end(), arrivals_.begin(), arrivals_.end(), merged_.begin());
    std::swap(sweep_, merged_);
    for (const Entry& entry : arrivals_) bodies_[entry.body].sorted = true;
    arrivals_.clear();
    tallest_ = 0;
    for (const Entry& entry : sweep_) {
        const Bounds& bounds = bodies_[entry.body].bounds;
        tallest_ = std::max(tallest_, bounds.max.y - bounds.min.y);
    }
}

void Physics::FindContacts() {
    found_.clear();
    for (const std::uint32_t body : queued_) PairWithNeighbours(body);
    std::sort(found_.begin(), found_.end());

    // The pairs of bodies that did not move stand as they were; those of the queued ones are found anew.
    kept_.clear();
    leaving_.clear();
    for (const Contact& contact : contacts_) (Queued(contact) ? leaving_ : kept_).push_back(contact);
    entered_.clear();
    for (const Contact& contact : found_)
        if (!std::binary_search(leaving_.begin(), leaving_.end(), contact))
            entered_.push_back({contact.first, contact.second, contact.firstId, contact.secondId});
    contacts_.resize(kept_.size() + found_.size());
    std::merge(kept_.begin(), kept_.end(), found_.begin(), found_.end(), contacts_.begin());

    for (const std::uint32_t body : queued_) bodies_[body].queued = bodies_[body].paired = false;
    queued_.clear();
}

void Physics::PairWithNeighbours(std::uint32_t body) {
    Body& self = bodies_[body];
    const Bounds& bounds = self.bounds;
    // Anything reaching this body's bottom starts at most the tallest height below it; a few ulps of
    // slack keep rounding from cutting one off.
    const float reach = bounds.min.y - tallest_;
    const float from = reach - (std::abs(reach) + tallest_) * 1e-6f;
    auto it = std::lower_bound(sweep_.begin(), sweep_.end(), from,
                               [](const Entry& entry, float bottom) { return entry.bottom < bottom; });
    std::optional<Collider::Shape> selfShape;  // asked for once, and only if some bounds meet
    for (; it != sweep_.end() && it->bottom <= bounds.max.y; ++it) {
        if (it->body == body) continue;
        const Body& other = bodies_[it->body];
        if (other.paired) continue;  // a queued body already found this pair from its side
        const Bounds& near = other.bounds;
        if (near.max.y < bounds.min.y) continue;
        if (bounds.max.x < near.min.x || near.max.x < bounds.min.x) continue;
        if (bounds.max.z < near.min.z || near.max.z < bounds.min.z) continue;
        Collider* first = self.collider;
        Collider* second = other.collider;
        if (!first->isTrigger() && !second->isTrigger()) continue;
        if (!selfShape) selfShape = self.collider->WorldShape();
        if (!ShapeOverlap::Overlaps(*selfShape, other.collider->WorldShape())) continue;
        if (second->contactId_ < first->contactId_) std::swap(first, second);
        found_.push_back({first->contactId_, second->contactId_, first, second});
    }
    self.paired = true;
}

bool Physics::Queued(const Contact& contact) {
    return bodies_[contact.first->body_].queued || bodies_[contact.second->body_].queued;
}

void Physics::ReportEntered() {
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
    for (const Body& body : bodies_) {
        if (!body.collider) continue;
        body.collider->transform().colliders_ = nullptr;
        body.collider->contactId_ = 0;
        body.collider->body_ = Collider::kNoBody;
        body.collider->nextOnNode_ = nullptr;
    }
    bodies_.clear();
    freeBodies_.clear();
    queued_.clear();
    sweep_.clear();
    arrivals_.clear();
    merged_.clear();
    tallest_ = 0;
    contacts_.clear();
    found_.clear();
    kept_.clear();
    leaving_.clear();
    entered_.clear();
    nextContactId_ = 1;
}

}  // namespace Engine
