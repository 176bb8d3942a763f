/*
 * Looks up a welcome line the first time the widget is enabled, then shows it until a touch or the
 * time limit clears showing_. From then on Update lowers the group's alpha frame by frame until it
 * reaches zero.
 */
#include "game/ui/UIWidgetWelcomeBack.h"

#include <algorithm>

#include "engine/Time.h"
#include "framework/Game.h"
#include "game/daily/DailyClock.h"
#include "game/daily/DailyRepository.h"
#include "game/daily/DailyStageOffer.h"
#include "game/daily/DailyWelcome.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"

namespace Gravlo::UI {

void UIWidgetWelcomeBack::Awake() {
    if (auto* interactor = GetInteractor<Gameplay::InputInteractor>()) input_ = interactor->inputController();
}

void UIWidgetWelcomeBack::OnEnabled() {
    if (input_) input_->OnClickEvent.Subscribe(this, &UIWidgetWelcomeBack::OnTouched);
    // Later enablings keep the line, the flag and the seconds already counted, so a line that was
    // dismissed doesn't return.
    if (!decided_) {
        decided_ = true;
        const auto* repository = Orvex::Architecture::Game::GetRepository<Daily::DailyRepository>();
        if (repository && repository->repoEntity()) {
            const auto offer = Daily::DailyStageOffer::Current();
            line_ = Daily::WelcomeLine(*repository->repoEntity(), repository->daysAwayAtStart(),
                                       Daily::DailyClock::Today(), offer.get())
                        .value_or("");
        }
        showing_ = !line_.empty();
        if (textWelcome) textWelcome->text = Engine::UI::Text::Wrap(line_, textWelcome->fontSize, wrapWidth);
    }
    // Enabling again in the middle of a fade lands here with showing_ false, which hides the group
    // at once.
    if (group) group->alpha = showing_ ? 1.0f : 0.0f;
}

void UIWidgetWelcomeBack::OnDisabled() {
    if (input_) input_->OnClickEvent.Unsubscribe(this, &UIWidgetWelcomeBack::OnTouched);
}

// On the real clock, so a paused or slowed game does not hold it up.
void UIWidgetWelcomeBack::Update() {
    // The seconds add up only while the line is showing, because the && skips the addition
    // otherwise.
    if (showing_ && (shownSeconds_ += Engine::Time::unscaledDeltaTime()) >= kShowSeconds) showing_ = false;
    if (!group || showing_ || group->alpha <= 0) return;
    // From full alpha a 0.1 s frame takes off 0.25, so four such frames finish the fade.
    group->alpha = std::max(0.0f, group->alpha - Engine::Time::unscaledDeltaTime() / kFadeSeconds);
}

}  // namespace Gravlo::UI
