#pragma once

#include <string>

namespace Gravlo::Probe {

// One JSON line describing the running game, for scripts and tests. Fields appear once the part of
// the game they read exists.
std::string StateReport();

}  // namespace Gravlo::Probe
