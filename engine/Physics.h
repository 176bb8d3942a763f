#pragma once

#include <cstdint>
#include <vector>

#include "engine/Collider.h"
#include "engine/Ref.h"
#include "engine/ResetHook.h"

namespace Engine {

class Transform;

// The overlap pass. The frame loop runs Step after each physics step's FixedUpdate: it finds the pairs
// of registered colliders that overlap, at least one of them a trigger, and for every pair that was not
// overlapping in the previous step calls OnTriggerEnter on the active, enabled components of both nodes
// (the earlier-registered collider's node first; pairs in registration order). A collider that is
// disabled or deactivated leaves the pass, so its pairs count as new once it is back. Callbacks may
// disable, deactivate or destroy colliders: a pair whose collider has left before its turn is skipped.
//
// A pass measures and pairs only the colliders that moved (they or a node above them), changed shape
// or arrived since the last one; every other pair keeps its state. Their partners are found by a
// sweep along y, the length of a stage: the colliders sit in one array ordered by the bottom of their
// bounds, so the candidates for a collider are the short run whose bottom lies between its own
// bottom (less the tallest collider's height) and its top. A sliding piece keeps its place in that
// order and the ball moves one or two places at most, so the order costs next to nothing to keep, and
// a pass costs the moved colliders times their near neighbours, whatever the stage's length.
class Physics {
public:
    static void Step();
    static void Reset();

private:
    friend class Collider;
    friend class Transform;

    struct Bounds {
        Vec3 min, max;
    };
    // What the pass remembers of a registered collider. Its exact shape is asked of the collider again
    // only for the few pairs whose bounds overlap, so a moved body's record stays small.
    struct Body {
        Collider* collider = nullptr;  // none while the record is free
        Bounds bounds;
        bool queued = false;  // to be measured and paired by the next pass
        bool sorted = false;  // has its place in the sweep order
        bool paired = false;  // the running pass has found its pairs
    };
    // A body's place in the sweep order: the bottom of its bounds, ties broken by the record.
    struct Entry {
        float bottom;
        std::uint32_t body;
        bool operator<(const Entry& other) const {
            return bottom != other.bottom ? bottom < other.bottom : body < other.body;
        }
    };
    // Pointers stay valid while both colliders are registered: leaving drops a collider's pairs.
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
    // The node moved: its colliders are measured again by the next pass.
    static void Moved(const Transform& transform);
    static void Remeasure(Collider& collider);
    static void Queue(std::uint32_t body);

    static void MeasureQueued();
    static void Resort(std::uint32_t body, float oldBottom);
    static void SortArrivals();
    static void FindContacts();
    static void PairWithNeighbours(std::uint32_t body);
    static bool Queued(const Contact& contact);
    static void ReportEntered();
    static void Notify(Collider& self, Collider& other);

    // Every buffer keeps its capacity between steps, so a steady stage allocates nothing per step.
    static inline std::vector<Body> bodies_;
    static inline std::vector<std::uint32_t> freeBodies_;
    static inline std::vector<std::uint32_t> queued_;
    static inline std::vector<Entry> sweep_;  // every measured body, in order
    static inline std::vector<Entry> arrivals_;
    static inline std::vector<Entry> merged_;
    static inline float tallest_ = 0;              // no bounds in the sweep is taller
    static inline std::vector<Contact> contacts_;  // the overlapping pairs, in order
    static inline std::vector<Contact> found_;     // this pass's pairs of the queued bodies
    static inline std::vector<Contact> kept_;
    static inline std::vector<Contact> leaving_;
    static inline std::vector<Entered> entered_;
    static inline std::uint64_t nextContactId_ = 1;
    static inline const ResetHook resetHook_{&Physics::Reset, ResetHook::Phase::Engine};
};

}  // namespace Engine
