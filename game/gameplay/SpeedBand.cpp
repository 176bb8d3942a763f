/*
 * Tests a point against rectangular bands and returns the factor of the first active one that
 * holds it.
 */
#include "game/gameplay/SpeedBand.h"

#include <cmath>

#include "engine/Transform.h"

namespace Gravlo::Gameplay {

bool SpeedBand::Contains(Engine::Vec3 point) const {
    const Engine::Transform& band = transform();
    // Bands sit on the stage root, which is never scaled.
    const Engine::Vec3 centre = band.position(), size = band.localScale();
    // Edges count as inside and z is ignored: at centre.x 1, a width of 4 holds -1 to 3.
    return std::abs(point.x - centre.x) <= size.x / 2 && std::abs(point.y - centre.y) <= size.y / 2;
}

float SpeedBand::FactorAt(const std::vector<const SpeedBand*>& bands, Engine::Vec3 point) {
    for (const SpeedBand* band : bands)
        if (band->isActiveAndEnabled() && band->Contains(point)) return band->factor;
    return 1;
}

}  // namespace Gravlo::Gameplay
