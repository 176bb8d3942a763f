/*
 * Runs the static block and unlock calls against a controller that sits on the same node as an
 * event system, and checks the count and the enabled flag after each call. The fixture builds both
 * components on a root of the active scene, and the calls then find the controller through its
 * static instance. The last test leaves the fixture out to cover the case where that instance is
 * null.
 */
#include "framework/ui/EventSystemController.h"

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/EventSystem.h"

using Orvex::UI::EventSystemController;

namespace {

class Blocker : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Node& node = Engine::Scene::Active().CreateRoot("EventSystem");
        eventSystem = &node.AddComponent<Engine::UI::EventSystem>();
        controller = &node.AddComponent<EventSystemController>();
    }
    Engine::UI::EventSystem* eventSystem = nullptr;
    EventSystemController* controller = nullptr;
};

TEST_F(Blocker, CountsBlockersAndUnblocksOnlyAtZero) {
    struct Step {
        void (*call)();
        int count;
        bool enabled;
    };
    // The fifth step unlocks at zero: the count stays 0 instead of going to -1, so the block after
    // it gives 1 and disables input again.
    const Step steps[] = {
        {&EventSystemController::BlockUI, 1, false},  {&EventSystemController::BlockUI, 2, false},
        {&EventSystemController::UnlockUI, 1, false}, {&EventSystemController::UnlockUI, 0, true},
        {&EventSystemController::UnlockUI, 0, true},  {&EventSystemController::BlockUI, 1, false},
        {&EventSystemController::BlockUI, 2, false},  {&EventSystemController::UnlockUI, 1, false},
        {&EventSystemController::UnlockUI, 0, true},
    };
    ASSERT_EQ(EventSystemController::instance(), controller);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].call();
        EXPECT_EQ(controller->uiBlockersCount(), steps[i].count) << "step " << i;
        EXPECT_EQ(eventSystem->enabled(), steps[i].enabled) << "step " << i;
    }
}

TEST_F(Blocker, BlockDisablesTheEventSystemAgainEvenWhenSomeoneEnabledIt) {
    EventSystemController::BlockUI();
    // The count is 1 here, so the next block takes it to 2. Disabling only on the step from 0 to 1
    // would leave the event system on.
    eventSystem->SetEnabled(true);
    EventSystemController::BlockUI();
    EXPECT_FALSE(eventSystem->enabled());
}

TEST(BlockerWithoutController, LogsAnErrorInsteadOfFailing) {
    EventSystemController::BlockUI();
    EventSystemController::UnlockUI();
    EXPECT_EQ(EventSystemController::instance(), nullptr);
}

}  // namespace
