#include "game/ui/UIWidgetSaveNotice.h"

#include <algorithm>

#include "engine/Time.h"
#include "framework/storage/Storage.h"

namespace Gravlo::UI {

using Orvex::Architecture::StorageSystem::Storage;

void UIWidgetSaveNotice::OnEnabled() {
    Storage::OnSavingChangedEvent.Subscribe(this, &UIWidgetSaveNotice::OnSavingChanged);
    if (textNotice) textNotice->text = TEXT;
    // Saving may have stopped before the screen first showed (a read-only folder at start-up).
    showing_ = !Storage::isSaving();
    if (group) group->alpha = showing_ ? 1.0f : 0.0f;
}

void UIWidgetSaveNotice::OnDisabled() {
    Storage::OnSavingChangedEvent.Unsubscribe(this, &UIWidgetSaveNotice::OnSavingChanged);
}

void UIWidgetSaveNotice::OnSavingChanged(bool saving) {
    showing_ = !saving;
}

// On the real clock, so a paused game still shows it.
void UIWidgetSaveNotice::Update() {
    if (!group) return;
    const float step = Engine::Time::unscaledDeltaTime() / kFadeSeconds;
    group->alpha = showing_ ? std::min(1.0f, group->alpha + step) : std::max(0.0f, group->alpha - step);
}

}  // namespace Gravlo::UI
