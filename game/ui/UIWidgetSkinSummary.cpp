/*
 * Swaps the skin model shown in a container: the old children are marked for destruction, then the
 * new skin's UI model is instantiated under the same node, with a log entry when the container or
 * the model is absent.
 */
#include "game/ui/UIWidgetSkinSummary.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "game/skins/Skin.h"

namespace Gravlo::UI {

void UIWidgetSkinSummary::SetupSkin(const Skins::Skin& skin) {
    Engine::Node* container = uiSkinContainer.get();
    if (!container) {
        Engine::Log::Error("UIWidgetSkinSummary: no container for the model of skin '" +
                           Engine::Log::Escape(skin.info().id()) + "'");
        return;
    }
    if (container->childCount() > 0) DestoryAllChilds();
    if (const auto& model = skin.info().uiSkin())
        Engine::Instantiate(*model, container);
    else
        Engine::Log::Error("UIWidgetSkinSummary: skin '" + Engine::Log::Escape(skin.info().id()) +
                           "' has no UI model");
}

void UIWidgetSkinSummary::DestoryAllChilds() {
    Engine::Node& container = *uiSkinContainer;
    // Counting upward works because a destroyed child stays in the container until the frame ends,
    // so indices don't shift.
    for (std::size_t i = 0; i < container.childCount(); ++i) Engine::Runtime::Destroy(container.child(i));
}

}  // namespace Gravlo::UI
