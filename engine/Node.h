#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Engine {

class Scene;

// A scene node: name, active flag, parent, ordered children, transform and the components it owns.
// A node built outside a scene (by a template) runs no callbacks until it joins the active scene.
class Node final : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Kept by scene loads that replace the loaded scene; only meaningful on a root node.
    bool persistent() const { return persistent_; }
    void SetPersistent() { persistent_ = true; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Node* parent() const { return parent_; }
    Node& root();
    // Moves this node under `parent` (or to the active scene's roots with nullptr, also out of a
    // detached tree); by default the world position and rotation stay as they were. Fails for a
    // detached root, which its holder owns, and for a parent inside this node's own subtree.
    void SetParent(Node* parent, bool keepWorldTransform = true);
    Node& AddChild(std::unique_ptr<Node> child);
    Node& AddChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }
    std::size_t childCount() const { return children_.size(); }
    Node& child(std::size_t index) const { return *children_[index]; }
    std::size_t siblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    // Child by name; "a/b" walks down several levels.
    Node* Find(std::string_view path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->hooks_ = Component::HooksOf<T>();
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_[index]; }

    template <class T>
    T* GetComponent() const {
        const std::type_info* wanted = &typeid(T);
        for (const Lookup& lookup : lookups_)
            if (lookup.type == wanted) return static_cast<T*>(const_cast<void*>(lookup.match));
        T* found = nullptr;
        for (const auto& component : components_)
            if ((found = dynamic_cast<T*>(component.get()))) break;
        lookups_.push_back({wanted, found});
        return found;
    }
    // This node's component, else the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* node = this; node; node = node->parent_)
            if (T* match = node->GetComponent<T>()) return match;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && inScene()) return;
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        GetComponentsInChildren(found, includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    bool inScene() const;

    // Counts changes of the scene's make-up: nodes joining, leaving, moving in the hierarchy or
    // switching on and off, components added, removed, enabled or disabled. Whoever keeps something
    // worked out from the hierarchy can tell from it whether the hierarchy is still the same.
    static std::uint64_t structureVersion() { return structureVersion_; }

private:
    friend class Scene;
    friend class Runtime;
    friend class Component;

    static void StructureChanged() { ++structureVersion_; }
    void Attach(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<Node>>* Siblings() const;  // none for a detached root
    std::unique_ptr<Node> ReleaseFromOwner();
    void Adopt(std::unique_ptr<Node> child, std::size_t index);
    void RefreshActivity();
    void PropagateActivation();
    void PropagateDeactivation();
    void RunDestroyCallbacks();
    std::unique_ptr<Component> ReleaseComponent(Component& component);

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool persistent_ = false;
    bool sceneRoot_ = false;
    bool destroyQueued_ = false;
    Node* parent_ = nullptr;  // next to the transform: a pose is worked out from the parent's
    Transform transform_{*this};
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // GetComponent's answers by the type asked for: the UI and the physics ask the same nodes the
    // same questions every frame, and a failed dynamic_cast is dear. Any change of components clears it.
    struct Lookup {
        const std::type_info* type;
        const void* match;
    };
    mutable std::vector<Lookup> lookups_;

    static inline std::uint64_t structureVersion_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}

}  // namespace Engine
