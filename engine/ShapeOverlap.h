#pragma once

#include "engine/Collider.h"

namespace Engine::ShapeOverlap {

// Whether two world shapes touch or overlap.
bool Overlaps(const Collider::Shape& a, const Collider::Shape& b);

// Half the size of the axis-aligned box around the shape.
Vec3 HalfBounds(const Collider::Shape& shape);

}  // namespace Engine::ShapeOverlap
