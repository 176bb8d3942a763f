/*
 * Ties registration with Physics to a collider's enabled state and lifetime.
 */
#include "engine/Collider.h"

#include "engine/Physics.h"

namespace Engine {

Collider::~Collider() {
    // Runs even when OnDisable did not come first.
    Physics::Unregister(*this);
}

void Collider::OnEnable() {
    Physics::Register(*this);
}

void Collider::OnDisable() {
    Physics::Unregister(*this);
}

void Collider::ShapeChanged() {
    Physics::Remeasure(*this);
}

}  // namespace Engine
