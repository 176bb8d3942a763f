#pragma once

#include <memory>

#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/ChapterBook.h"
#include "game/ui/UIWidgetStageNotice.h"

namespace Gravlo::UI {

// The chapter's number and name, shown when a stage that opens a chapter is built: it stays a moment
// over the stage's start and fades away, or goes quickly with the first touch that plays; a popup
// opening over the stage hides it at once (UIWidgetStageNotice does the showing and the leaving).
class UIWidgetChapterCard final : public UIWidgetStageNotice {
public:
    static constexpr float kHoldSeconds = 2.5f;
    static constexpr float kFadeOutSeconds = 0.8f;
    static constexpr float kTouchFadeSeconds = 0.25f;

    UIWidgetChapterCard()
        : UIWidgetStageNotice({kHoldSeconds, kFadeOutSeconds, kTouchFadeSeconds, /*givesWayToPopups=*/true}) {
    }

    // Authored: the labels and the rule under the number (tinted the chapter's accent).
    Engine::Ref<Engine::UI::Text> textNumber;
    Engine::Ref<Engine::UI::Text> textName;
    Engine::Ref<Engine::UI::Image> imageRule;

    // The chapter last shown (0: none yet).
    int shownChapter() const { return shownChapter_; }

private:
    void Awake() override;
    bool HasWhatItNeeds() const override { return book_ != nullptr; }
    bool Prepare(const Gameplay::StageObject* stage) override;

    std::shared_ptr<const Gameplay::ChapterBook> book_;
    int shownChapter_ = 0;
};

}  // namespace Gravlo::UI
