#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace Orvex::Monetization {

// Gives the second ad network's code a per-frame tick while anybody listens.
class ADSAdmobUpdateHelper final : public Engine::Component {
public:
    Engine::Event<> OnUpdate;

    void Update() override {
        if (OnUpdate.HasSubscribers()) OnUpdate.Raise();
    }
};

}  // namespace Orvex::Monetization
