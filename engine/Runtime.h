#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace Engine {

class Node;

// The frame loop. One Tick is one frame:
//   touches and keyboard text → scene loads → physics steps (FixedUpdate, overlap test, trigger
//   callbacks) → Start for newly active components → Update → routines → LateUpdate → end of frame
//   (destroy queue).
// Application notifications arrive between frames through Send*.
class Runtime {
public:
    static void Tick(float realDeltaSeconds);

    // Destruction takes effect at the end of the frame, in request order: OnDisable down the tree,
    // then OnDestroy children first; only then do Refs to the tree turn false. A second request
    // for the same target changes nothing.
    static void Destroy(Node& node);
    static void Destroy(Component& component);
    static void FlushDestroyed();

    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    static void SendQuit();

    // Every frame-loop phase callback goes through here: an error is logged, the frame goes on.
    template <class F>
    static void Guard(F&& callback) {
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Error(error.what());
        }
    }

    // Back to the state of a fresh process, in an order that matters:
    //   1. the scene is torn down (OnDisable, then OnDestroy), so those callbacks still meet the live
    //      state they were written against;
    //   2. every routine is stopped;
    //   3. the ResetHooks of state above the engine run (framework, services, game, platform back
    //      ends), class-wide StaticEvents among them;
    //   4. the engine's own state: the scene's name, the ResetHooks of the engine's subsystems, the
    //      frame loop's lists;
    //   5. the log capture, last, so nothing a reset logs is left over.
    // What is cleared is whatever has registered a ResetHook (engine/ResetHook.h); nothing is named
    // here. Every hook runs even when one throws; the first error is rethrown at the end.
    static void Reset();

    // Raised before each physics step's FixedUpdate and after its trigger callbacks, for observers
    // that keep the poses of the last step (drawing between steps). They only read the scene. Plain
    // events, not cleared by Reset: their subscribers connect and disconnect themselves.
    static inline Event<> OnFixedStepBegin;
    static inline Event<> OnFixedStepEnd;

private:
    friend class Component;

    static void Register(Component& component);
    static void Unregister(Component& component);
    static void RunStarts();
    // Frame hooks reach the active components that override them and have started; application
    // notifications reach every active and enabled one, started or not.
    template <class F>
    static void ForEachHooked(Component::Hook hook, F&& callback);
    template <class F>
    static void ForEachEnabled(F&& callback);
    static void Compact();

    static inline std::vector<Component*> active_;  // every active and enabled component
    // Those of them whose type overrides each hook, by Component::Hook, in the order of active_.
    static inline std::vector<Component*> hooked_[Component::kHookCount];
    static inline std::vector<Component*> startQueue_;
    static inline std::vector<Ref<Node>> destroyNodes_;
    static inline std::vector<Ref<Component>> destroyComponents_;
    static inline bool needsCompaction_ = false;
};

}  // namespace Engine
