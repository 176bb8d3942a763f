#pragma once

namespace Gravlo::Content {

// The engine scene "MainScene": the game manager node and the scene's fixed objects.
void RegisterMainScene();

}  // namespace Gravlo::Content
