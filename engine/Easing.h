#pragma once

namespace Engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, OutBack };

// Maps progress 0..1 to eased progress; OutBack overshoots a little past 1 before settling.
float ApplyEase(Ease ease, float t);

}  // namespace Engine
