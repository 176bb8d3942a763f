/*
 * Decides whether a stage brings the chapter card: the stage's index is looked up in the chapter
 * book, and the labels are written only if that chapter opens with it.
 */
#include "game/ui/UIWidgetChapterCard.h"

#include <string>

#include "game/gameplay/StageInfo.h"
#include "game/gameplay/StageObject.h"

namespace Gravlo::UI {

void UIWidgetChapterCard::Awake() {
    UIWidgetStageNotice::Awake();
    book_ = Gameplay::ChapterBook::Registered();
}

// Only a chapter's opening stage brings the card.
bool UIWidgetChapterCard::Prepare(const Gameplay::StageObject* stage) {
    const Gameplay::StageInfo* info = stage ? stage->info() : nullptr;
    const Gameplay::Chapter* chapter = info ? book_->ForStage(info->stageIndex()) : nullptr;
    // With a chapter whose first stage is 11, stage 11 passes and stage 12 returns false, leaving
    // the labels and shownChapter_ untouched.
    if (!chapter || chapter->firstStage != info->stageIndex()) return false;
    shownChapter_ = chapter->number;
    if (textNumber) {
        textNumber->text = "CHAPTER " + std::to_string(chapter->number);
        textNumber->color = chapter->accent;
    }
    if (textName) textName->text = chapter->name;
    if (imageRule) imageRule->color = chapter->accent;
    return true;
}

}  // namespace Gravlo::UI
