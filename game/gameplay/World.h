#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace Gravlo::Gameplay {

// Root of the "World" template: the points the ball and the camera start from.
class World final : public Engine::Component {
public:
    // Where the ball is put back on every new attempt.
    Engine::Ref<Engine::Node> ballStartPoint;
    Engine::Ref<Engine::Node> cameraStartPoint;

    Engine::Event<> OnStageEndWithWinEvent;
    void SendMessagePlayerWin() { OnStageEndWithWinEvent.Raise(); }
};

}  // namespace Gravlo::Gameplay
