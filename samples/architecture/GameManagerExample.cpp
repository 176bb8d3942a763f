/*
 * Passes the launch notification on to GameExample::Run, which ignores repeated calls.
 */
#include "samples/architecture/GameManagerExample.h"

#include "samples/architecture/GameExample.h"

namespace Orvex::Samples::Architecture {

void GameManagerExample::OnGameLaunched() {
    GameExample::Run();
}

}  // namespace Orvex::Samples::Architecture
