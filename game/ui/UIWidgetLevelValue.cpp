/*
 * Names the live stage on the HUD's label. PlayedStage::Of reads the stage flow into a small
 * value, Label turns that value into text, and Refresh writes the text at a font size that fits
 * the pill. Refresh runs when the widget is enabled and at each stage start while it stays
 * enabled, using the interactor and the authored size that Awake stored.
 */
#include "game/ui/UIWidgetLevelValue.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Node.h"
#include "framework/Game.h"
#include "game/daily/DailyClock.h"
#include "game/daily/DailyRecord.h"
#include "game/daily/DailyRepository.h"
#include "game/gameplay/StageInfo.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"

namespace Gravlo::UI {

namespace {

// Capitals to title case, byte by byte: the labels' only non-ASCII character is the dot.
std::string TitleCase(std::string text) {
    // "DAILY · 4 DAYS" becomes "Daily · 4 Days": only a space starts a new word, so the dot's
    // bytes and the digit leave a letter right after them in lower case.
    bool wordStart = true;
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && std::isalpha(byte)) {
            if (!wordStart) c = static_cast<char>(std::tolower(byte));
            wordStart = false;
        } else {
            wordStart = byte == ' ';
        }
    }
    return text;
}

// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so the two-byte dot counts once:
// "DAILY · 4 DAYS" is 15 bytes but 14 characters.
std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

PlayedStage PlayedStage::Of(const Gameplay::StageInteractor& flow) {
    PlayedStage played;
    // The daily stage is tested first, so it wins over a replay. Without a loaded record the
    // streak stays 0 and the label is plain "DAILY"; a replay whose stage has no info falls
    // through to the story's label.
    if (flow.isPlayingDaily()) {
        played.kind = Kind::daily;
        const auto* repository = Orvex::Architecture::Game::GetRepository<Daily::DailyRepository>();
        if (repository && repository->repoEntity())
            played.streak =
                Daily::DailyRecord::CurrentStreak(*repository->repoEntity(), Daily::DailyClock::Today());
    } else if (flow.isReplaying() && flow.currentStage && flow.currentStage->info()) {
        played.kind = Kind::replay;
        played.replayedStage = flow.currentStage->info()->stageIndex();
    }
    return played;
}

std::string PlayedStage::Label(int storyLevel, Case letters) const {
    std::string text;
    switch (kind) {
        case Kind::story:
            text = "LEVEL " + std::to_string(storyLevel);
            break;
        case Kind::replay:
            text = "REPLAY " + std::to_string(replayedStage);
            break;
        case Kind::daily:
            text = "DAILY";
            if (streak > 0) text += " \u00B7 " + std::to_string(streak) + (streak == 1 ? " DAY" : " DAYS");
            break;
    }
    return letters == Case::title ? TitleCase(std::move(text)) : text;
}

void UIWidgetLevelValue::Awake() {
    _stagesInteractor = GetInteractor<Gameplay::StageInteractor>();
    // Read once, before Refresh first overwrites fontSize; taken later, it could be an already
    // shrunken size and the label would never grow back.
    if (textLevelValue) authoredSize_ = textLevelValue->fontSize;
}

// Without the interactor (its lookup failed and was logged) the label stays as authored.
void UIWidgetLevelValue::OnEnabled() {
    if (!_stagesInteractor) return;
    _stagesInteractor->OnStageStartedEvent.Subscribe(this, &UIWidgetLevelValue::OnStageStarted);
    // Catches up with a stage that started while the widget was disabled and not subscribed.
    Refresh();
}

void UIWidgetLevelValue::OnDisabled() {
    if (!_stagesInteractor) return;
    _stagesInteractor->OnStageStartedEvent.Unsubscribe(this, &UIWidgetLevelValue::OnStageStarted);
}

void UIWidgetLevelValue::OnStageStarted(Gameplay::StageObject& /*stage*/) {
    Refresh();
}

void UIWidgetLevelValue::Refresh() {
    if (!textLevelValue) return;
    std::string text =
        PlayedStage::Of(*_stagesInteractor).Label(_stagesInteractor->lastUnlockedLevelIndex + 1);
    // Counted before the text is moved into the label below. Seven characters ("LEVEL 3") allow a
    // size of 320 / (7 * 0.66), about 69, and fourteen about 35; the authored size caps both. The
    // minimum of 1 keeps the divisor above zero.
    const auto characters = static_cast<float>(std::max<std::size_t>(CodePoints(text), 1));
    textLevelValue->fontSize = std::min(authoredSize_, kFitWidth / (characters * kCapitalWidth));
    textLevelValue->text = std::move(text);
}

}  // namespace Gravlo::UI
