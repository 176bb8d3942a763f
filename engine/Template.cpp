/*
 * Builds a node tree and hands its ownership to the given parent, or to the active scene without
 * one.
 */
#include "engine/Template.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace Engine {

Node& Instantiate(const Template& source, Node* parent) {
    return Place(source.Build(), parent);
}

Node& Place(std::unique_ptr<Node> tree, Node* parent) {
    if (parent) return parent->AddChild(std::move(tree));
    return Scene::Active().AddRoot(std::move(tree));
}

}  // namespace Engine
