#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace Engine {

// The loaded engine scene: a name and its root nodes. There is always exactly one active scene.
class Scene {
public:
    static Scene& Active();

    const std::string& name() const { return name_; }

    // The node joins the scene; when it is active, its components wake and enable now.
    Node& AddRoot(std::unique_ptr<Node> node);
    Node& CreateRoot(std::string name) { return AddRoot(std::make_unique<Node>(std::move(name))); }
    std::size_t rootCount() const { return roots_.size(); }
    Node& root(std::size_t index) const { return *roots_[index]; }
    Node* FindRoot(std::string_view name) const;

    // The first component of type T on an active node, in hierarchy order.
    template <class T>
    T* FindFirst() const {
        for (const auto& root : roots_)
            if (T* found = root->GetComponentInChildren<T>()) return found;
        return nullptr;
    }

private:
    friend class Node;
    friend class SceneLoader;
    friend class Runtime;

    std::string name_ = "Untitled";
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace Engine
