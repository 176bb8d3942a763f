#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {

class Node;
class Transform;
class Collider;

// Behaviour attached to a node. Hooks, in the order they can run:
//   Awake        once, the first time the node is active in the scene (or when added to such a node),
//                also while the component is disabled; a component added in another's Awake wakes
//                at once, inside that call;
//   OnEnable     each time the component becomes active and enabled, right after Awake the first time;
//   Start        once, before its first FixedUpdate and Update. Enabled between frames, in Start or
//                in a physics step: in that frame's next start phase (beginning of the frame, or
//                before Update). Enabled in Update, a routine, LateUpdate or the end of the frame:
//                at the beginning of the next frame;
//   FixedUpdate  every physics step; OnTriggerEnter after the step's overlap test;
//   Update, LateUpdate every frame, the frame of a Destroy call included;
//   OnDisable    each time it stops being active and enabled (deactivation, disabling, destruction);
//   OnDestroy    once, when a destroyed component that was awake is removed at the end of the frame.
// Application notifications reach every active and enabled component, started or not.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& node() const { return *node_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledInScene_; }

    template <class T>
    T* GetComponent() const;  // defined in Node.h

    // Runs the routine at once up to its first wait; it stops when this component is deactivated or
    // destroyed. Starting on an inactive component logs an error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend class Runtime;

    // The frame loop calls a frame hook only on components whose type overrides it, so thousands of
    // pieces that never update cost a frame nothing.
    enum class Hook { FixedUpdate, Update, LateUpdate };
    static constexpr std::size_t kHookCount = 3;
    static constexpr std::uint8_t Bit(Hook hook) {
        return static_cast<std::uint8_t>(1u << static_cast<int>(hook));
    }
    template <class T>
    static constexpr std::uint8_t HooksOf();
    bool Overrides(Hook hook) const { return hooks_ & Bit(hook); }

    void Enter();  // node became active in the scene
    void Leave();  // node stops being active in the scene
    void Enable();
    void Disable();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool enabledInScene_ = false;
    bool awake_ = false;
    bool started_ = false;
    bool destroyQueued_ = false;
    std::uint8_t hooks_ = 0;               // the bits of the hooks its type overrides, set when it is added
    std::size_t activeSlot_ = 0;           // index in the runtime's list while active and enabled
    std::size_t hookSlots_[kHookCount]{};  // index in the runtime's list of each hook it overrides
};

// A hook the type cannot be seen to leave alone (one it declares private, say) counts as overridden.
template <class T>
constexpr std::uint8_t Component::HooksOf() {
    using Inherited = void (Component::*)();
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Inherited>; })
        hooks |= Bit(Hook::FixedUpdate);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Inherited>; })
        hooks |= Bit(Hook::Update);
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Inherited>; })
        hooks |= Bit(Hook::LateUpdate);
    return hooks;
}

}  // namespace Engine
