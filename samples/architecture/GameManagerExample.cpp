/*
 * Forwards the launch to GameExample::Run, which ignores repeated calls.
 */
#include "GameManagerExample.h"

#include "GameExample.h"

namespace Orvex::Samples::Architecture {

void GameManagerExample::OnGameLaunched() {
    GameExample::Run();
}

}  // namespace Orvex::Samples::Architecture
