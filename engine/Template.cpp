#include "engine/Template.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace Engine {

Node& Instantiate(const Template& source, Node* parent) {
    std::unique_ptr<Node> built = source.Build();
    if (parent) return parent->AddChild(std::move(built));
    return Scene::Active().AddRoot(std::move(built));
}

}  // namespace Engine
