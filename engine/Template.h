#pragma once

#include <functional>
#include <memory>

#include "engine/Asset.h"

namespace Engine {

class Node;

// A factory that builds a node tree. Instantiating it adds the tree to the active scene (or under a
// parent); a root built active wakes and enables during the call, one built inactive at its first
// activation.
class Template : public Asset {
public:
    using Builder = std::function<std::unique_ptr<Node>()>;
    explicit Template(Builder builder) : builder_(std::move(builder)) {}

    std::unique_ptr<Node> Build() const { return builder_(); }

private:
    Builder builder_;
};

Node& Instantiate(const Template& source, Node* parent = nullptr);
// Puts a built tree under `parent`, or among the active scene's roots.
Node& Place(std::unique_ptr<Node> tree, Node* parent = nullptr);

}  // namespace Engine
