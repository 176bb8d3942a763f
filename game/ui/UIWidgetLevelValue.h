#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIWidget.h"

namespace Gravlo::Gameplay {
class StageInteractor;
class StageObject;
}  // namespace Gravlo::Gameplay

namespace Gravlo::UI {

// What the live stage is to the player, for the labels that name it: the story's stage, a replay of
// a catalogue stage, or the daily stage with the streak as it stands today.
struct PlayedStage {
    enum class Kind { story, replay, daily };
    enum class Case { capitals, title };

    Kind kind = Kind::story;
    int replayedStage = 0;  // the catalogue number of a replay
    int streak = 0;         // days in a row, for the daily stage

    static PlayedStage Of(const Gameplay::StageInteractor& flow);
    // "LEVEL 3", "REPLAY 3", "DAILY" or "DAILY · 4 DAYS"; `storyLevel` is the story's number.
    std::string Label(int storyLevel, Case letters = Case::capitals) const;

    bool operator==(const PlayedStage&) const = default;
};

// The HUD's level label; refreshed whenever a stage starts while it is shown, and once the scene
// controller has set up a stage (the daily stage counts as one only after it has started). The
// authored size is the largest; a longer label is set smaller so it stays on the pill.
class UIWidgetLevelValue final : public Orvex::UI::UIWidget {
public:
    // The pill's inner width, in reference pixels, and a capital's width as a share of the font size.
    static constexpr float kFitWidth = 320;
    static constexpr float kCapitalWidth = 0.66f;

    // Authored.
    Engine::Ref<Engine::UI::Text> textLevelValue;

private:
    void Awake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStageStarted(Gameplay::StageObject& stage);
    void Refresh();

    Gameplay::StageInteractor* _stagesInteractor = nullptr;
    float authoredSize_ = 0;
};

}  // namespace Gravlo::UI
