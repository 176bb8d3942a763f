/*
 * Computes where each UI node lies, how opaque it is and what clips it, and feeds the graphics to
 * a visitor. Walk collects the canvases that sort on their own, orders them, and descends into
 * each with Visit. State passes strictly downwards: RootState starts it, ChildState derives each
 * child from its parent, and StateOf repeats the same steps along one path, so single queries
 * agree with the walk.
 */
#include "engine/ui/UITraversal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

// Screen = layout × scale + offset: the local scales of the nodes above, each about its own pivot.
struct Mapping {
    Vec2 scale{1, 1};
    Vec2 offset;

    Vec2 Apply(Vec2 point) const { return {point.x * scale.x + offset.x, point.y * scale.y + offset.y}; }
    Render::Rect ApplyRect(const Render::Rect& rect) const {
        const Vec2 a = Apply(Vec2{rect.x, rect.y});
        const Vec2 b = Apply(Vec2{rect.xMax(), rect.yMax()});
        // A negative scale swaps the corners, so the smaller one becomes the origin and the size
        // stays positive.
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

struct NodeState {
    Render::Rect layout;  // before scaling, in the root canvas's frame
    Mapping mapping;
    Render::Rect screen;
    float alpha = 1;
    std::optional<Render::Rect> clip;       // for the node's own graphics
    std::optional<Render::Rect> childClip;  // for its children: narrowed by the node's mask
    bool hittable = false;
};

float GroupAlpha(const Node& node) {
    const auto* group = node.GetComponent<CanvasGroup>();
    return group && group->isActiveAndEnabled() ? Clamp01(group->alpha) : 1.0f;
}

const Mask* ActiveMask(const Node& node) {
    const auto* mask = node.GetComponent<Mask>();
    return mask && mask->isActiveAndEnabled() ? mask : nullptr;
}

bool Raycasts(const Node& node) {
    const auto* raycaster = node.GetComponent<GraphicRaycaster>();
    return raycaster && raycaster->isActiveAndEnabled();
}

NodeState Finish(NodeState state, const Node& node) {
    state.childClip = state.clip;
    // A mask narrows only what lies below it: its own graphics keep the inherited clip. Nested
    // masks intersect, so 0 to 100 within 50 to 150 leaves 50 to 100.
    if (ActiveMask(node)) state.childClip = state.clip ? state.clip->Intersect(state.screen) : state.screen;
    return state;
}

NodeState RootState(const Node& node) {
    NodeState state;
    // The top canvas fills the reference rectangle with no scaling, whatever its own RectTransform
    // or local scale says.
    state.layout = state.screen = Canvas::ReferenceRect();
    state.alpha = GroupAlpha(node);
    state.hittable = Raycasts(node);
    return Finish(state, node);
}

NodeState ChildState(const NodeState& parent, const Node& node) {
    NodeState state;
    const auto* rect = node.GetComponent<RectTransform>();
    // Layout is resolved against the parent's unscaled rectangle; scaling is kept apart in the
    // mapping, so it never changes the layout sizes of descendants.
    state.layout = rect ? rect->layout.Resolve(parent.layout) : parent.layout;
    const Vec2 pivot = rect ? rect->layout.pivot : Vec2{0.5f, 0.5f};
    const Vec2 pivotAt{state.layout.x + pivot.x * state.layout.width,
                       state.layout.y + pivot.y * state.layout.height};
    const Vec3 scale = node.transform().localScale();
    // Scaling about the pivot is p × s + pivot × (1 - s), put through the parent's mapping. For a
    // rectangle from 100 to 300 with its pivot at 200 and scale 2 under an unscaled parent, the
    // offset is -200 and the screen range 0 to 400, still centred on 200.
    state.mapping.scale = {parent.mapping.scale.x * scale.x, parent.mapping.scale.y * scale.y};
    state.mapping.offset = {parent.mapping.offset.x + parent.mapping.scale.x * pivotAt.x * (1 - scale.x),
                            parent.mapping.offset.y + parent.mapping.scale.y * pivotAt.y * (1 - scale.y)};
    state.screen = state.mapping.ApplyRect(state.layout);
    state.alpha = parent.alpha * GroupAlpha(node);
    state.clip = parent.childClip;
    // A nested canvas needs a raycaster of its own; it does not inherit the one above.
    state.hittable = node.GetComponent<Canvas>() ? Raycasts(node) : parent.hittable;
    return Finish(state, node);
}

// The state of a node under a canvas, built down from the top-most canvas above it.
std::optional<NodeState> StateOf(const Node& node) {
    std::vector<const Node*> path;
    std::size_t rootIndex = 0;
    bool found = false;
    for (const Node* current = &node; current; current = current->parent()) {
        path.push_back(current);
        if (current->GetComponent<Canvas>()) {
            // Overwritten at each canvas on the way up, so the top-most one remains.
            rootIndex = path.size() - 1;
            found = true;
        }
    }
    if (!found) return std::nullopt;
    NodeState state = RootState(*path[rootIndex]);
    // Runs from the node just below the root canvas down to index 0, the queried node. When that
    // node is itself the root, the loop does not run.
    for (std::size_t i = rootIndex; i-- > 0;) state = ChildState(state, *path[i]);
    return state;
}

struct Group {
    const Node* node;
    int order;
    std::vector<std::size_t> path;  // sibling indices from the scene's root down: hierarchy order
};

std::vector<std::size_t> HierarchyPath(const Node& node) {
    std::vector<std::size_t> path;
    for (const Node* at = &node; at; at = at->parent()) path.push_back(at->siblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

// The canvases that begin a group of their own: enabled, below no disabled canvas, and below no
// canvas at all or sorting on their own. Found from the enabled canvases, not by walking the scene.
std::vector<Group> CollectGroups() {
    std::vector<Group> groups;
    for (const Canvas* canvas : Canvas::enabledCanvases()) {
        const Node& node = canvas->node();
        if (node.GetComponent<Canvas>() != canvas) continue;  // a node's first canvas speaks for it
        bool underCanvas = false;
        bool hidden = false;
        for (const Node* above = node.parent(); above && !hidden; above = above->parent()) {
            if (const auto* outer = above->GetComponent<Canvas>()) {
                underCanvas = true;
                hidden = !outer->isActiveAndEnabled();
            }
        }
        // A nested canvas that does not override sorting is reached by Visit inside its enclosing
        // group.
        if (hidden || (underCanvas && !canvas->overrideSorting)) continue;
        groups.push_back({&node, canvas->sortingOrder, HierarchyPath(node)});
    }
    // Equal orders fall back to comparing paths: {0, 2} comes before {0, 2, 1}, which comes before
    // {0, 3}, so a parent is drawn before its descendants.
    std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.order != b.order ? a.order < b.order : a.path < b.path;
    });
    return groups;
}

void Visit(const Node& node, const NodeState& state, UITraversal::Visitor& visitor) {
    const Mask* mask = ActiveMask(node);
    // A hidden mask graphic is still reported, with drawn false, so hit testing can use it.
    const bool drawn = !mask || mask->showMaskGraphic;
    const Graphic::Placement placement{
        state.screen, state.alpha, {std::abs(state.mapping.scale.x), std::abs(state.mapping.scale.y)}};
    for (std::size_t i = 0; i < node.componentCount(); ++i) {
        const auto* graphic = dynamic_cast<const Graphic*>(&node.component(i));
        if (graphic && graphic->isActiveAndEnabled())
            visitor.VisitGraphic({*graphic, placement, state.clip, drawn, state.hittable});
    }
    // Finish set childClip under the same mask test, so it holds a value here.
    if (mask) visitor.BeginClip(*state.childClip);
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        const Node& child = node.child(i);
        if (!child.activeInHierarchy()) continue;
        const auto* canvas = child.GetComponent<Canvas>();
        // A canvas sorting on its own is visited as a separate group from Walk; entering it here
        // as well would draw it twice.
        if (canvas && (!canvas->isActiveAndEnabled() || canvas->overrideSorting)) continue;
        Visit(child, ChildState(state, child), visitor);
    }
    if (mask) visitor.EndClip();
}

}  // namespace

void UITraversal::Walk(Visitor& visitor) {
    for (const Group& group : CollectGroups()) {
        const std::optional<NodeState> state = StateOf(*group.node);
        // A nested group starts outside the masks of its ancestors, so the clip they left has to
        // be opened again around it.
        if (state->clip) visitor.BeginClip(*state->clip);
        Visit(*group.node, *state, visitor);
        if (state->clip) visitor.EndClip();
    }
}

std::optional<Render::Rect> UITraversal::ScreenRectOf(const Node& node) {
    const std::optional<NodeState> state = StateOf(node);
    if (!state) return std::nullopt;
    return state->screen;
}

std::optional<Render::Rect> UITraversal::LayoutRectOf(const Node& node) {
    const std::optional<NodeState> state = StateOf(node);
    if (!state) return std::nullopt;
    return state->layout;
}

}  // namespace Engine::UI
