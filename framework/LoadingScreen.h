#pragma once

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "framework/LoadingScreenVisualBase.h"

namespace Orvex::Core::Loadging {

// Covers the screen from launch until the game is initialised. The visual is made from the template
// "[LOADING_SCREEN]" on the first Show, and again after an engine scene change destroyed it.
class LoadingScreen {
public:
    static constexpr const char* kTemplatePath = "[LOADING_SCREEN]";

    static inline Engine::StaticEvent<> OnLoadingScreenShownEvent;
    static inline Engine::StaticEvent<> OnLoadingScreenHideStartEvent;
    static inline Engine::StaticEvent<> OnLoadingScreenHiddenCompletelyEvent;

    static void Show();
    // Fails with "You cant hide loading screen before creating" when there is no visual.
    static void Hide();

private:
    static void CreateVisual();
    static void RelayShown(LoadingScreenVisualBase&) { OnLoadingScreenShownEvent.Raise(); }
    static void RelayHideStart(LoadingScreenVisualBase&) { OnLoadingScreenHideStartEvent.Raise(); }
    static void RelayHiddenCompletely(LoadingScreenVisualBase&) {
        OnLoadingScreenHiddenCompletelyEvent.Raise();
    }

    static inline Engine::Ref<LoadingScreenVisualBase> visual_;
};

}  // namespace Orvex::Core::Loadging
