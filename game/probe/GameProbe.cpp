/*
 * Answers questions about the running game by reading the active scene and the stage interactor.
 * Popups and controls are found by one shared walk over the active nodes, parents before children
 * and siblings by index, so results follow the order of the tree. The stage index comes from the
 * interactor instead and needs an initialized game.
 */
#include "game/probe/GameProbe.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TypeName.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITraversal.h"
#include "framework/Game.h"
#include "framework/ui/IUIPopup.h"
#include "game/gameplay/StageInfo.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"

namespace Gravlo::Probe::GameProbe {

namespace {

template <class Visit>
void ForEachActiveComponent(const Engine::Node& node, Visit& visit) {
    // An inactive node ends the walk for its whole branch, as nothing below it can be active in
    // the hierarchy.
    if (!node.activeInHierarchy()) return;
    for (std::size_t i = 0; i < node.componentCount(); ++i) visit(node.component(i));
    for (std::size_t i = 0; i < node.childCount(); ++i) ForEachActiveComponent(node.child(i), visit);
}

template <class Visit>
void ForEachActiveComponent(Visit visit) {
    const Engine::Scene& scene = Engine::Scene::Active();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) ForEachActiveComponent(scene.root(i), visit);
}

}  // namespace

bool IsInitialized() {
    return Orvex::Architecture::Game::state() == Orvex::Architecture::State::Initialized;
}

std::vector<std::string> ShownPopupTypes() {
    std::vector<std::string> types;
    ForEachActiveComponent([&types](Engine::Component& component) {
        const auto* popup = dynamic_cast<const Orvex::UI::IUIPopup*>(&component);
        // typeid on the reference yields the component's dynamic type, so the concrete popup class
        // is named and not the interface.
        if (popup && popup->IsActive()) types.push_back(Engine::ShortTypeName(typeid(component)));
    });
    return types;
}

std::optional<int> LiveStageIndex() {
    // Tested first, so that the interactor is not asked for while the game is still starting.
    if (!IsInitialized()) return std::nullopt;
    const auto* interactor = Orvex::Architecture::Game::GetInteractor<Gameplay::StageInteractor>();
    const Gameplay::StageObject* stage = interactor->currentStage.get();
    if (!stage || !stage->info()) return std::nullopt;
    return stage->info()->stageIndex();
}

std::optional<Engine::Render::Rect> ControlRect(const std::string& name) {
    const Engine::UI::Selectable* found = nullptr;
    ForEachActiveComponent([&](Engine::Component& component) {
        const auto* control = dynamic_cast<const Engine::UI::Selectable*>(&component);
        // The first match in walk order wins. The walk has no early exit, so later components are
        // still visited and the test on found turns them away.
        if (!found && control && control->isActiveAndEnabled() && control->interactable &&
            component.node().name() == name)
            found = control;
    });
    if (!found) return std::nullopt;
    return Engine::UI::UITraversal::ScreenRectOf(found->node());
}

}  // namespace Gravlo::Probe::GameProbe
