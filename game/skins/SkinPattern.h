#pragma once

namespace Gravlo::Skins {

// How a skin's accent colour is laid over its base colour on the ball.
enum class SkinPattern { Solid, Stripes, Band, Ring, Dots, Halves, Star };

}  // namespace Gravlo::Skins
