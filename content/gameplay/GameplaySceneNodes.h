#pragma once

namespace Engine {
class Scene;
}

namespace Gravlo::Content {

// The main scene's ball, camera, audio and UI event system nodes.
void AddGameplaySceneNodes(Engine::Scene& scene);

}  // namespace Gravlo::Content
