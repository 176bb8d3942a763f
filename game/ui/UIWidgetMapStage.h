#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"

namespace Engine {
class Node;
}

namespace Gravlo::UI {

// One stage of the chapter map: its catalogue number and best stars. A won stage can be tapped to be
// replayed; a stage not won yet is locked and takes no taps; the story's stage stands out and plays on.
class UIWidgetMapStage final : public Orvex::UI::UIWidget {
public:
    enum class Look { Locked, Won, Story };

    // The node is named this and the catalogue index, so scripts tap a stage by its number.
    static constexpr const char* NAME_PREFIX = "MapStage_";

    // Authored.
    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<Engine::UI::Image> backing;
    Engine::Ref<Engine::UI::Text> textNumber;
    std::vector<Engine::Ref<Engine::UI::Image>> stars;  // one slot per star a stage is worth
    Engine::Ref<Engine::Node> lockMark;
    Engine::Ref<Engine::Node> storyMark;
    Engine::Ref<Engine::Node> playMark;  // where the story's stage has no stars yet
    // How the tile looks in one state: its fill, and its number in the colour that reads on it.
    struct Face {
        Engine::UI::Sprite backing;
        Engine::Render::Color number = Engine::Render::Color::White();
        bool numberShadow = true;
    };
    Face faceLocked;
    Face faceWon;
    Face faceStory;
    Engine::UI::Sprite starFull;
    Engine::UI::Sprite starEmpty;

    // A won stage or the story's was tapped.
    Engine::Event<UIWidgetMapStage&> OnTappedEvent;

    void ShowStage(int catalogueIndex, Look look, int bestStars);

    int catalogueIndex() const { return catalogueIndex_; }
    Look look() const { return look_; }
    int shownStars() const { return shownStars_; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnButtonClick();

    int catalogueIndex_ = 0;
    Look look_ = Look::Locked;
    int shownStars_ = 0;
};

}  // namespace Gravlo::UI
