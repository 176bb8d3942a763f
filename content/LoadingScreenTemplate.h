#pragma once

namespace Gravlo::Content {

// "[LOADING_SCREEN]": the cover shown from launch until the game is initialised.
void RegisterLoadingScreenTemplate();

}  // namespace Gravlo::Content
