/*
 * Holds the one active scene and the root nodes it owns.
 */
#include "engine/Scene.h"

namespace Engine {

Scene& Scene::Active() {
    static Scene scene;
    return scene;
}

Node& Scene::AddRoot(std::unique_ptr<Node> node) {
    // Taken now because the move below leaves `node` null, while its activity is refreshed only
    // once it is in the list.
    Node& added = *node;
    node->sceneRoot_ = true;
    node->parent_ = nullptr;
    roots_.push_back(std::move(node));
    Node::StructureChanged();
    added.RefreshActivity();
    return added;
}

Node* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_)
        if (root->name() == name) return root.get();
    return nullptr;
}

}  // namespace Engine
