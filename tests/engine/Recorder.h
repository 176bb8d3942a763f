#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace EngineTest {

using Trace = std::vector<std::string>;

// A component that appends "<name>.<Hook>" to a shared trace for every lifecycle hook, and runs an
// action a test attached to that hook. Per-frame hooks (FixedUpdate, Update, LateUpdate) are only
// recorded when asked for; then they and Start are tagged with the frame: "a.Update@2".
class Recorder : public Engine::Component {
public:
    Recorder(Trace& trace, std::string name, bool recordFrames = false)
        : trace_(trace), name_(std::move(name)), recordFrames_(recordFrames) {}

    // Runs `action` each time `hook` ("Awake", "Update", ...) is called, after recording it; an empty
    // action clears the hook's.
    Recorder& On(const std::string& hook, std::function<void()> action) {
        actions_[hook] = std::move(action);
        return *this;
    }

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { recordFrames_ ? RecordFrame("Start") : Record("Start"); }
    void FixedUpdate() override { RecordFrame("FixedUpdate"); }
    void Update() override { RecordFrame("Update"); }
    void LateUpdate() override { RecordFrame("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Record(focused ? "Focus" : "Unfocus"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Record(const std::string& hook) {
        trace_.push_back(name_ + "." + hook);
        Run(hook);
    }
    void RecordFrame(const std::string& hook) {
        if (recordFrames_)
            trace_.push_back(name_ + "." + hook + "@" + std::to_string(Engine::Time::frameCount()));
        Run(hook);
    }
    void Run(const std::string& hook) {
        auto it = actions_.find(hook);
        if (it == actions_.end() || !it->second) return;
        const std::function<void()> action = it->second;  // the action may replace itself
        action();
    }

    Trace& trace_;
    std::string name_;
    bool recordFrames_;
    std::map<std::string, std::function<void()>> actions_;
};

// Recorders write into the fixture's trace, so the scene is torn down while that trace still exists:
// the last OnDisable and OnDestroy have somewhere to go.
class TracingTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Runtime::Reset(); }

    // The entries of one recorder, in order.
    Trace Of(const std::string& name) const {
        Trace entries;
        for (const std::string& entry : trace)
            if (entry.starts_with(name + ".")) entries.push_back(entry);
        return entries;
    }

    Trace trace;
};

template <class Param>
class TracingTestWithParam : public TracingTest, public ::testing::WithParamInterface<Param> {};

}  // namespace EngineTest
