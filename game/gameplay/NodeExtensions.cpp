/*
 * Switches a scene node on or off through the engine's SetActive.
 */
#include "game/gameplay/NodeExtensions.h"

#include "engine/Node.h"

namespace Gravlo::Gameplay {

void NodeExtensions::Activate(Engine::Node& node) {
    node.SetActive(true);
}

void NodeExtensions::Deacivate(Engine::Node& node) {
    node.SetActive(false);
}

}  // namespace Gravlo::Gameplay
