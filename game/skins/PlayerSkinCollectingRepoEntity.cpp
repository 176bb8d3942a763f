/*
 * Hands the entity, as its concrete type, to the engine's JSON writer.
 */
#include "game/skins/PlayerSkinCollectingRepoEntity.h"

#include "engine/Json.h"

namespace Gravlo::Skins {

std::string PlayerSkinCollectingRepoEntity::ToJson() const {
    return Engine::ToJson(*this);
}

}  // namespace Gravlo::Skins
