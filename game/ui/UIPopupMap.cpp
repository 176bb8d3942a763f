/*
 * Shows the stages a chapter at a time and turns taps into requests to the scene controller.
 * OnEnabled divides the catalogue into chapters_, ShowChapter chooses a page, and Refresh redraws
 * it from chapters_, shownChapter_ and the saved bests. A tap on a tile, PLAY or DAILY asks the
 * flow for a stage, and the popup stays open when the flow refuses. Update follows the daily
 * offer, which can become ready while the map is open.
 */
#include "game/ui/UIPopupMap.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/Audio.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "framework/Game.h"
#include "framework/ui/UIExtentions.h"
#include "game/architecture/SceneManagerGravlo.h"
#include "game/daily/DailyStageOffer.h"
#include "game/gameplay/ChapterBook.h"
#include "game/gameplay/SceneController.h"
#include "game/gameplay/StageInfo.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageManager.h"
#include "game/gameplay/StageRepository.h"
#include "game/gameplay/StageStarsRepository.h"

namespace Gravlo::UI {

using Orvex::Architecture::Game;
using Orvex::Architecture::Extentions::UIExtentions;

namespace {

// Looked up at each use instead of being kept; null without a scene manager or while it holds no
// controller, so callers test it.
Gameplay::SceneController* MapFlow() {
    auto* manager = Game::GetSceneManager<Architecture::SceneManagerGravlo>();
    return manager ? manager->sceneController.get() : nullptr;
}

// The static empty list gives the returned reference something lasting to refer to when there is
// no stage manager.
const std::vector<std::shared_ptr<Gameplay::StageInfo>>& MapCatalogue() {
    static const std::vector<std::shared_ptr<Gameplay::StageInfo>> none;
    const auto* manager = Gameplay::StageManager::instance();
    return manager ? manager->GetStagesInfoMap() : none;
}

// Attaching and detaching share this one path, so OnEnabled and OnDisabled name the same popup and
// method pairs. A button the template leaves out is skipped.
void ListenToMapButton(const Engine::Ref<Engine::UI::Button>& button, UIPopupMap* popup,
                       void (UIPopupMap::*method)(), bool attach) {
    if (!button) return;
    if (attach)
        UIExtentions::AddListener(*button, popup, method);
    else
        UIExtentions::RemoveListener(*button, popup, method);
}

}  // namespace

// ShowChapter comes last because it ends in Refresh, which reads stages_, bests_ and chapters_;
// they must be filled by then.
void UIPopupMap::OnEnabled() {
    stages_ = GetInteractor<Gameplay::StageInteractor>();
    bests_ = Game::GetRepository<Gameplay::StageStarsRepository>();
    const auto book = Gameplay::ChapterBook::Registered();
    chapters_ = UIMapChapters::Of(MapCatalogue(), book.get());
    if (textChapterName) chapterNameColor_ = textChapterName->color;
    for (const auto& tile : stageTiles)
        if (tile) tile->OnTappedEvent.Subscribe(this, &UIPopupMap::OnStageTapped);
    ListenToMapButton(buttonPlay, this, &UIPopupMap::OnPlayClick, true);
    ListenToMapButton(buttonDaily, this, &UIPopupMap::OnDailyClick, true);
    // A DAILY tap still waiting when the map was last closed must not start the stage in this
    // showing.
    dailyWaiting_ = false;
    ShowDailyButton();
    ListenToMapButton(buttonNext, this, &UIPopupMap::OnNextClick, true);
    ListenToMapButton(buttonPrevious, this, &UIPopupMap::OnPreviousClick, true);
    if (bests_) bests_->OnBestChangedEvent.Subscribe(this, &UIPopupMap::Refresh);
    ShowChapter(UIMapChapters::ChapterOf(chapters_, storyStage()));
}

// Undoes each subscription made in OnEnabled. One left behind would be joined by a second at the
// next showing, and its handler would run twice. A listener added there needs its counterpart
// here.
void UIPopupMap::OnDisabled() {
    for (const auto& tile : stageTiles)
        if (tile) tile->OnTappedEvent.Unsubscribe(this, &UIPopupMap::OnStageTapped);
    ListenToMapButton(buttonPlay, this, &UIPopupMap::OnPlayClick, false);
    ListenToMapButton(buttonDaily, this, &UIPopupMap::OnDailyClick, false);
    ListenToMapButton(buttonNext, this, &UIPopupMap::OnNextClick, false);
    ListenToMapButton(buttonPrevious, this, &UIPopupMap::OnPreviousClick, false);
    if (bests_) bests_->OnBestChangedEvent.Unsubscribe(this, &UIPopupMap::Refresh);
}

// The saved index, read as the stage manager reads it: one the catalogue lacks plays its first stage.
int UIPopupMap::storyStage() const {
    const auto& catalogue = MapCatalogue();
    // Handled first because front() below needs at least one stage.
    if (catalogue.empty()) return 0;
    const auto* repository = Game::GetRepository<Gameplay::StageRepository>();
    const int saved = repository && repository->repoEntity() ? repository->repoEntity()->currentStageIndex
                                                             : Gameplay::StageManager::FIRST_LEVEL_INDEX;
    for (const auto& info : catalogue)
        if (info->stageIndex() == saved) return saved;
    return catalogue.front()->stageIndex();
}

void UIPopupMap::ShowChapter(std::size_t chapter) {
    // With 4 chapters, a request for 9 shows index 3. The empty case is taken apart because size()
    // - 1 would wrap round to a huge number.
    shownChapter_ = chapters_.empty() ? 0 : std::min(chapter, chapters_.size() - 1);
    Refresh();
}

// Redraws the page from current data without changing which page is shown, so it also serves as
// the handler for a changed best while the map is open.
void UIPopupMap::Refresh() {
    const UIMapChapter* chapter = chapters_.empty() ? nullptr : &chapters_[shownChapter_];
    if (textChapter) {
        std::string text = CHAPTER_FORMAT;
        // The 3 is the length of the marker "{0}". A format without the marker would make find
        // return npos and replace throw std::out_of_range, so keep it when editing CHAPTER_FORMAT.
        text.replace(text.find("{0}"), 3, std::to_string(chapter ? chapter->number : 1));
        textChapter->text = chapter ? std::move(text) : std::string();
    }
    if (textChapterName) {
        std::string name = chapter ? chapter->name : std::string();
        // The cast matters: toupper is undefined for negative values, which a plain char can hold
        // for bytes above 127.
        for (char& letter : name)
            letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        textChapterName->text = std::move(name);
        textChapterName->color = chapter && chapter->accent ? *chapter->accent : chapterNameColor_;
    }
    if (chapter && chapter->stages.size() > stageTiles.size())
        Engine::Log::Error("UIPopupMap: chapter " + std::to_string(chapter->number) + " has " +
                           std::to_string(chapter->stages.size()) + " stages, the map shows " +
                           std::to_string(stageTiles.size()));
    if (textStarTotal && stages_) {
        std::string text = STAR_TOTAL_FORMAT;
        text.replace(text.find("{0}"), 3, std::to_string(stages_->starTotal()));
        text.replace(text.find("{1}"), 3, std::to_string(stages_->starsAvailable()));
        textStarTotal->text = std::move(text);
    }
    const int story = storyStage();
    for (std::size_t i = 0; i < stageTiles.size(); ++i) {
        UIWidgetMapStage* tile = stageTiles[i].get();
        if (!tile) continue;
        // Tiles past the chapter's last stage are switched off: 7 stages on 10 tiles leave tiles 7
        // to 9 hidden. Without a chapter they all are.
        const bool used = chapter && i < chapter->stages.size();
        tile->node().SetActive(used);
        if (!used) continue;
        const Gameplay::StageInfo& info = *chapter->stages[i];
        const auto* best = bests_ ? bests_->BestOf(info.id()) : nullptr;
        // Story is tested before the best result, so the story's stage keeps its look, and its tap
        // keeps leading to PLAY, even when it already has stars. Any other stage without a
        // recorded best shows as Locked.
        const auto look = info.stageIndex() == story ? UIWidgetMapStage::Look::Story
                          : best                     ? UIWidgetMapStage::Look::Won
                                                     : UIWidgetMapStage::Look::Locked;
        tile->ShowStage(info.stageIndex(), look, best ? best->stars : 0);
    }
    if (buttonPrevious) buttonPrevious->node().SetActive(shownChapter_ > 0);
    // Adding 1 on the left avoids size() - 1, which would wrap round with no chapters and leave
    // the button showing.
    if (buttonNext) buttonNext->node().SetActive(shownChapter_ + 1 < chapters_.size());
}

// The story's tile acts as the PLAY button. It returns before the click sound below because
// OnPlayClick plays its own, and the player should hear one.
void UIPopupMap::OnStageTapped(UIWidgetMapStage& tile) {
    if (tile.look() == UIWidgetMapStage::Look::Story) {
        OnPlayClick();
        return;
    }
    App::Audio::PlayClick();
    Gameplay::SceneController* flow = MapFlow();
    // A refusal (the round's end waits for its popup) leaves the map as it is; the flow logs why.
    if (!flow || !flow->ReplayStage(tile.catalogueIndex())) return;
    Hide();
}

void UIPopupMap::OnPlayClick() {
    App::Audio::PlayClick();
    PlayStory();
}

// The story's stage is usually the one being played, and the map only closes over it; after a replay
// or the daily stage the flow builds it again. A refusal (the round's end waits for its popup) leaves
// the map as it is; the flow logs why.
void UIPopupMap::PlayStory() {
    Gameplay::SceneController* flow = MapFlow();
    // With no flow there is nothing to ask, and the map simply closes.
    if (flow && !flow->ReturnToStory()) return;
    Hide();
}

// Records in dailyPreparing_ the state the button now shows; Update compares against it to notice
// a change. The record is made before the button check, so Update settles down even without a
// button.
void UIPopupMap::ShowDailyButton() {
    dailyPreparing_ = Daily::DailyStageOffer::Preparing();
    if (!buttonDaily) return;
    buttonDaily->node().SetActive(dailyPreparing_ || Daily::DailyStageOffer::Current() != nullptr);
    // The popup may still be waking: its label counts even while not yet active.
    if (auto* label = buttonDaily->node().GetComponentInChildren<Engine::UI::Text>(true))
        label->text = dailyPreparing_ ? DAILY_PREPARING_LABEL : DAILY_LABEL;
}

// The day's stage is offered between frames once its check is done: the button follows, and a tap
// made while it was being checked starts it then.
void UIPopupMap::Update() {
    // Runs each frame but goes on only when the preparing state differs from the one last shown.
    if (dailyPreparing_ == Daily::DailyStageOffer::Preparing()) return;
    ShowDailyButton();
    // ShowDailyButton has just renewed dailyPreparing_, so true here means a check has begun, not
    // ended, and a waiting tap keeps waiting.
    if (!dailyWaiting_ || dailyPreparing_) return;
    // Cleared before the outcome is known: whether the check yields no stage or the flow refuses,
    // the tap is used up and not tried again.
    dailyWaiting_ = false;
    if (!Daily::DailyStageOffer::Current()) return;
    Gameplay::SceneController* flow = MapFlow();
    if (flow && flow->StartDailyStage()) Hide();
}

// Today's stage in place of what is played; a refusal leaves the map as it is, the flow says why.
void UIPopupMap::OnDailyClick() {
    App::Audio::PlayClick();
    // Asks the offer itself, since dailyPreparing_ holds what the button last showed and can lag
    // behind it. If the check has just ended, the tap starts the stage at once.
    if (Daily::DailyStageOffer::Preparing()) {
        dailyWaiting_ = true;
        return;
    }
    Gameplay::SceneController* flow = MapFlow();
    if (!flow || !flow->StartDailyStage()) return;
    Hide();
}

void UIPopupMap::OnNextClick() {
    App::Audio::PlayClick();
    // Refresh hides the button on the last page; the test keeps the index in range should a click
    // still arrive.
    if (shownChapter_ + 1 < chapters_.size()) ShowChapter(shownChapter_ + 1);
}

void UIPopupMap::OnPreviousClick() {
    App::Audio::PlayClick();
    if (shownChapter_ > 0) ShowChapter(shownChapter_ - 1);
}

// Leaves the flow alone, so closing the map asks for no change of stage.
void UIPopupMap::OnCloseButtonClick() {
    App::Audio::PlayClick();
    Hide();
}

}  // namespace Gravlo::UI
