#pragma once

#include "engine/Component.h"

namespace Gravlo::Skins {

// Marks the root of a skin model template; the type such a template is loaded and instantiated by.
class SkinObject : public Engine::Component {};

}  // namespace Gravlo::Skins
