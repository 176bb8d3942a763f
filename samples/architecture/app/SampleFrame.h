#pragma once

#include "engine/render/DrawList.h"

namespace Orvex::Samples::Architecture::App {

// One frame of the sample as a draw list: the background gradient under the interface. The sample has
// no world; a game with one would draw it between the two.
class SampleFrame {
public:
    static void Build(Engine::Render::DrawList& out);
};

}  // namespace Orvex::Samples::Architecture::App
