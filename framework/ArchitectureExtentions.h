#pragma once

#include "engine/Component.h"
#include "framework/Game.h"

namespace Orvex::Architecture::Extentions {

// Repository lookup usable from any component; the component itself plays no part.
class ArchitectureExtentions {
public:
    template <class T>
    static T* GetRepository(const Engine::Component& /*component*/) {
        return Game::GetRepository<T>();
    }
};

}  // namespace Orvex::Architecture::Extentions
