#pragma once

#include <cstdint>
#include <vector>

#include "engine/Collider.h"
#include "engine/Ref.h"

namespace Engine {

// The overlap pass. The frame loop runs Step after each physics step's FixedUpdate: it finds the pairs
// of registered colliders that overlap, at least one of them a trigger, and for every pair that was not
// overlapping in the previous step calls OnTriggerEnter on the active, enabled components of both nodes
// (the earlier-registered collider's node first; pairs in registration order). A collider that is
// disabled or deactivated leaves the pass, so its pairs count as new once it is back. Callbacks may
// disable, deactivate or destroy colliders: a pair whose collider has left before its turn is skipped.
class Physics {
public:
    static void Step();
    static std::size_t colliderCount() { return colliders_.size(); }
    static void Reset();

private:
    friend class Collider;

    struct Bounds {
        Vec3 min, max;
    };
    // Pointers are only valid during the pass that found the contact; later passes compare ids.
    struct Contact {
        std::uint64_t firstId, secondId;
        Collider* first;
        Collider* second;
        bool operator<(const Contact& other) const {
            return firstId != other.firstId ? firstId < other.firstId : secondId < other.secondId;
        }
    };
    struct Entered {
        Ref<Collider> first, second;
        std::uint64_t firstId, secondId;
    };

    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    static void MeasureColliders();
    static void FindContacts();
    static void ReportEntered();
    static void Notify(Collider& self, Collider& other);

    // Every buffer keeps its capacity between steps, so a steady stage allocates nothing per step.
    static inline std::vector<Collider*> colliders_;  // registration order
    static inline std::vector<Collider::Shape> shapes_;
    static inline std::vector<Bounds> bounds_;
    static inline std::vector<std::size_t> byLowestY_;  // sweep order, nearly sorted from step to step
    static inline bool orderStale_ = false;
    static inline std::vector<Contact> contacts_;
    static inline std::vector<Contact> previous_;
    static inline std::vector<Entered> entered_;
    static inline std::uint64_t nextContactId_ = 1;
};

}  // namespace Engine
