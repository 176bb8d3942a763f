#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"

using namespace Engine;

namespace {

struct Host : Component {};

Routine Steps(std::vector<std::string>& trace, std::string name, int frames) {
    trace.push_back(name + " begin");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    trace.push_back(name + " end");
}

Routine Parent(Host& host, std::vector<std::string>& trace) {
    trace.push_back("parent begin");
    co_await host.StartRoutine(Steps(trace, "child", 2));
    trace.push_back("parent end at " + std::to_string(Time::frameCount()));
}

TEST(RoutineScheduler, StartRunsToFirstWaitAndParentResumesWhenChildFinishes) {
    Host& host = Scene::Active().CreateRoot("host").AddComponent<Host>();
    std::vector<std::string> trace;
    host.StartRoutine(Parent(host, trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent begin", "child begin"}));
    Runtime::Tick(0.016f);
    Runtime::Tick(0.016f);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end at 2"}));
}

}  // namespace
