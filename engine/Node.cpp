/*
 * Keeps the node tree: ownership, order among siblings, and which nodes are active. A move takes
 * the node's unique_ptr out of its old list with ReleaseFromOwner and hands it to Adopt or to the
 * scene's roots. RefreshActivity then compares the wanted state with activeInHierarchy_ and, on a
 * difference, walks the subtree calling Enter or Leave on components. Those calls may change the
 * tree, so the walks use indices and read the sizes again. Changes to the structure also raise the
 * shared version counter.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace Engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children first, so a component's destructor may still reach its node's parent chain.
    children_.clear();
    lookups_.clear();
    components_.clear();
    // A component's destructor may call GetComponent and fill the cache again, so it is cleared a
    // second time.
    lookups_.clear();
}

// Only the flag of the topmost node counts, and being inactive makes no difference.
bool Node::inScene() const {
    return parent_ ? parent_->inScene() : sceneRoot_;
}

Node& Node::root() {
    Node* node = this;
    while (node->parent_) node = node->parent_;
    return *node;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Counted even when an inactive ancestor means that RefreshActivity has nothing to do.
    StructureChanged();
    RefreshActivity();
}

void Node::RefreshActivity() {
    // A detached root has sceneRoot_ false, so its whole tree stays inactive whatever activeSelf_
    // says.
    const bool shouldBeActive = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : sceneRoot_);
    if (shouldBeActive == activeInHierarchy_) return;
    if (shouldBeActive)
        PropagateActivation();
    else
        PropagateDeactivation();
}

void Node::PropagateActivation() {
    // Set before the first Enter, so components see their node as active. Both loops test it again
    // because an Enter may switch the node off, which has to stop the rest of the walk.
    activeInHierarchy_ = true;
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) components_[i]->Enter();
    for (std::size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) {
        Node& child = *children_[i];
        // A child added during an Enter above may already have been activated by Adopt; the second
        // test keeps it from being entered twice.
        if (child.activeSelf_ && !child.activeInHierarchy_) child.PropagateActivation();
    }
}

void Node::PropagateDeactivation() {
    activeInHierarchy_ = false;
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->Leave();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Node& child = *children_[i];
        if (child.activeInHierarchy_) child.PropagateDeactivation();
    }
}

// Runs children before the node's own components. OnDestroy goes only to components marked awake,
// and clearing the mark keeps a second run from calling it again.
void Node::RunDestroyCallbacks() {
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyCallbacks();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (component.awake_) Runtime::Guard([&] { component.OnDestroy(); });
        component.awake_ = false;
    }
}

void Node::Attach(std::unique_ptr<Component> component) {
    component->node_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    // The cache also remembers failed lookups, so a stored null could hide the new component.
    lookups_.clear();
    StructureChanged();
    // Last, so that Enter finds the component in the list with its node set. The reference holds
    // even if the vector grows, since only the unique_ptr moves.
    if (activeInHierarchy_) attached.Enter();
}

// Hands ownership to the caller without calling Leave or OnDestroy; returns null when the
// component is not on this node.
std::unique_ptr<Component> Node::ReleaseComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> released = std::move(*it);
    components_.erase(it);
    lookups_.clear();
    StructureChanged();
    return released;
}

std::vector<std::unique_ptr<Node>>* Node::Siblings() const {
    if (parent_) return &parent_->children_;
    return sceneRoot_ ? &Scene::Active().roots_ : nullptr;
}

// Must not be called on a detached root, for which Siblings returns null. activeInHierarchy_ is
// left as it was, so a move between two active parents runs neither Enter nor Leave.
std::unique_ptr<Node> Node::ReleaseFromOwner() {
    std::vector<std::unique_ptr<Node>>& siblings = *Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& owned) { return owned.get() == this; });
    assert(it != siblings.end());
    std::unique_ptr<Node> released = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    sceneRoot_ = false;
    transform_.PoseChanged();
    StructureChanged();
    return released;
}

void Node::Adopt(std::unique_ptr<Node> child, std::size_t index) {
    child->parent_ = this;
    child->transform_.PoseChanged();
    StructureChanged();
    // Taken before the move below empties `child`.
    Node& adopted = *child;
    children_.insert(children_.begin() + std::min(index, children_.size()), std::move(child));
    // Runs after the insert, so callbacks find the node in its new place. An index past the end
    // has been cut to an append.
    adopted.RefreshActivity();
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    Node& added = *child;
    Adopt(std::move(child), children_.size());
    return added;
}

void Node::SetParent(Node* parent, bool keepWorldTransform) {
    // A detached root also has a null parent; testing sceneRoot_ lets it go on to the throw below
    // instead of returning quietly.
    if (parent == parent_ && (parent || sceneRoot_)) return;
    // Whoever holds a detached root owns it, and a node under its own subtree would own itself:
    // either move would lose the node.
    if (!parent_ && !sceneRoot_)
        throw std::logic_error("Node " + name_ +
                               " is held outside the scene; add it with AddChild or AddRoot");
    for (const Node* ancestor = parent; ancestor; ancestor = ancestor->parent_)
        if (ancestor == this)
            throw std::invalid_argument("Node " + name_ + " cannot move under itself or its own child");
    // Read before the release, which cuts the link to the old parent.
    const Vec3 position = transform_.position();
    const Quat rotation = transform_.rotation();
    std::unique_ptr<Node> self = ReleaseFromOwner();
    if (parent)
        parent->Adopt(std::move(self), parent->children_.size());
    else
        Scene::Active().AddRoot(std::move(self));
    if (keepWorldTransform) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
    }
}

// Returns 0 for a detached root as well as for a first sibling.
std::size_t Node::siblingIndex() const {
    const auto* siblings = Siblings();
    if (!siblings) return 0;
    for (std::size_t i = 0; i < siblings->size(); ++i)
        if ((*siblings)[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    auto* list = Siblings();
    if (!list) return;  // a detached root has no siblings
    auto& siblings = *list;
    const std::size_t current = siblingIndex();
    std::unique_ptr<Node> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // The index counts positions after removal, so it is the final one: in A, B, C, moving A to 1
    // gives B, A, C.
    siblings.insert(siblings.begin() + std::min(index, siblings.size()), std::move(self));
    StructureChanged();
}

void Node::SetAsLastSibling() {
    // -1 becomes the largest size_t, which SetSiblingIndex cuts down to the end of the list.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

Node* Node::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child.get();
        // Siblings may share a name, so a failed descent goes on to the next match: with two
        // children named "a", "a/b" finds the b under the second if the first has none.
        if (Node* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace Engine
