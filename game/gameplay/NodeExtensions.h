#pragma once

namespace Engine {
class Node;
}

namespace Gravlo::Gameplay {

// Activation of a scene node, named as the rest of the game calls it.
class NodeExtensions {
public:
    static void Activate(Engine::Node& node);
    static void Deacivate(Engine::Node& node);
};

}  // namespace Gravlo::Gameplay
