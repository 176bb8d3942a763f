#pragma once

#include <cstddef>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIPopupAnim.h"
#include "game/ui/UIMapChapters.h"
#include "game/ui/UIWidgetMapStage.h"

namespace Gravlo::Gameplay {
class StageInteractor;
class StageStarsRepository;
}  // namespace Gravlo::Gameplay

namespace Gravlo::UI {

// The chapter map, a chapter a page: each stage's best stars, a won stage replayed by a tap, the
// story's stage played on by PLAY, and the star total. It opens on the story's chapter.
class UIPopupMap final : public Orvex::UI::UIPopupAnim {
public:
    static constexpr const char* STAR_TOTAL_FORMAT = "{0}/{1}";
    static constexpr const char* CHAPTER_FORMAT = "CHAPTER {0}";
    static constexpr const char* DAILY_LABEL = "DAILY";
    // While the day's stage is still being checked; a tap then waits for it and starts it when made.
    static constexpr const char* DAILY_PREPARING_LABEL = "GETTING READY";
    // More stages than the tiles hold are left off the page, and said so in the log.

    // Authored.
    std::vector<Engine::Ref<UIWidgetMapStage>> stageTiles;  // a chapter's worth; those left over hide
    Engine::Ref<Engine::UI::Text> textChapter;
    Engine::Ref<Engine::UI::Text> textChapterName;  // in the chapter's accent, when it has one
    Engine::Ref<Engine::UI::Text> textStarTotal;
    Engine::Ref<Engine::UI::Button> buttonPlay;
    Engine::Ref<Engine::UI::Button> buttonDaily;  // shown when the run offers a daily stage or makes one
    Engine::Ref<Engine::UI::Button> buttonNext;
    Engine::Ref<Engine::UI::Button> buttonPrevious;

    std::size_t shownChapter() const { return shownChapter_; }
    const std::vector<UIMapChapter>& chapters() const { return chapters_; }
    // The catalogue index PLAY plays: the stage the story has reached.
    int storyStage() const;
    void ShowChapter(std::size_t chapter);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnCloseButtonClick() override;
    void Update() override;

private:
    void Refresh();
    void OnStageTapped(UIWidgetMapStage& tile);
    void OnPlayClick();
    void OnDailyClick();
    void OnNextClick();
    void OnPreviousClick();
    void PlayStory();
    void ShowDailyButton();

    Gameplay::StageInteractor* stages_ = nullptr;
    Gameplay::StageStarsRepository* bests_ = nullptr;
    std::vector<UIMapChapter> chapters_;
    bool dailyPreparing_ = false;  // as the button shows it
    bool dailyWaiting_ = false;    // DAILY was tapped while the stage was being checked
    std::size_t shownChapter_ = 0;
    Engine::Render::Color chapterNameColor_ = Engine::Render::Color::White();  // as authored
};

}  // namespace Gravlo::UI
