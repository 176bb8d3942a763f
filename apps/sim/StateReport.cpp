/*
 * Builds a one-line JSON snapshot of the running game: frame count, engine time, game state and
 * whether the loading screen is up. The values go in unescaped, which holds because the state
 * names are fixed literals without quotes or backslashes.
 */
#include "apps/sim/StateReport.h"

#include <sstream>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "framework/Game.h"
#include "framework/LoadingScreenVisualBase.h"

namespace Gravlo::Sim {

namespace {

const char* StateName(Orvex::Architecture::State state) {
    switch (state) {
        case Orvex::Architecture::State::NotInitialized: return "NotInitialized";
        case Orvex::Architecture::State::Initializing: return "Initializing";
        case Orvex::Architecture::State::Initialized: return "Initialized";
    }
    return "?";
}

// A missing root or a root without the component counts as not shown, so the report needs no
// loading screen in the scene.
bool LoadingScreenShown() {
    const Engine::Node* cover = Engine::Scene::Active().FindRoot("[LOADING_SCREEN]");
    const auto* visual = cover ? cover->GetComponent<Orvex::Core::Loadging::LoadingScreenVisualBase>() : nullptr;
    return visual && visual->isActive();
}

}  // namespace

std::string StateReport() {
    std::ostringstream json;
    json << "{\"frame\":" << Engine::Time::frameCount() << ",\"time\":" << Engine::Time::time() << ",\"game\":\""
         << StateName(Orvex::Architecture::Game::state()) << "\",\"loading\":" << (LoadingScreenShown() ? "true" : "false")
         << "}";
    return json.str();
}

}  // namespace Gravlo::Sim
