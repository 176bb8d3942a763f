#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Engine::UI {
class EventSystem;
}

namespace Orvex::UI {

// A counted blocker of all input to UI controls: the event system on this node stays disabled while
// at least one blocker is held. The game's tap input is separate from it.
class EventSystemController final : public Engine::Component {
public:
    static EventSystemController* instance() { return instance_.get(); }

    int uiBlockersCount() const { return uiBlockersCount_; }

    static void BlockUI();
    // Never below 0; at 0 the event system is enabled again.
    static void UnlockUI();

private:
    void Awake() override;
    static EventSystemController* Require(const char* operation);

    int uiBlockersCount_ = 0;
    Engine::UI::EventSystem* eventSystem_ = nullptr;

    static inline Engine::Ref<EventSystemController> instance_;
};

}  // namespace Orvex::UI
