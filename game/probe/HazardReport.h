#pragma once

#include <string>

namespace Gravlo::Probe {

// The live stage's hazards as the physics sees them, for a bot outside the game (the page's test
// hooks): {"time", "ball": {"position", "down", "radius"}, "hazards": [shape...]} with a shape
// {"kind": "box", "centre", "halfExtents", "axes"} or {"kind": "sphere", "centre", "radius"} in world
// units, for every volume of every piece whose touch ends the attempt; "null" before a stage.
std::string HazardReport();

}  // namespace Gravlo::Probe
