#include "game/skins/PlayerSkinCollectingInteractor.h"

#include <algorithm>

#include "engine/Log.h"
#include "framework/Logging.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StarsInteractor.h"
#include "game/skins/PlayerSkinCollectingRepository.h"
#include "game/skins/SkinsInteractor.h"

namespace Gravlo::Skins {

void PlayerSkinCollectingInteractor::Initialize() {
    playerSkinCollectingRepository_ = GetRepository<PlayerSkinCollectingRepository>();
    progressNormalizedOld = playerSkinCollectingRepository_->repoEntity().progressNormalized;
    skinsInteractor_ = GetInteractor<SkinsInteractor>();
    starsIteractor_ = GetInteractor<Gameplay::StarsInteractor>();
    stagesInteractor_ = GetInteractor<Gameplay::StageInteractor>();
    // Needs the repository and skinsInteractor_ fetched above, and runs before the stage events
    // are connected, so an owned or vanished target is dealt with before a win reported by them
    // adds progress.
    CheckCollectingSkin();
    stageCompleted_ = stagesInteractor_->OnStageCompletedEvent.Connect(
        this, &PlayerSkinCollectingInteractor::OnStageCompleted);
    stageCreated_ =
        stagesInteractor_->OnStageCreatedEvent.Connect(this, &PlayerSkinCollectingInteractor::OnStageCreated);
}

void PlayerSkinCollectingInteractor::OnStageCreated(Gameplay::StageObject&) {
    collectedSkin_ = nullptr;
    // Noted here and not on completion, because AddProgress() overwrites the fill.
    progressNormalizedOld = playerSkinCollectingRepository_->repoEntity().progressNormalized;
}

void PlayerSkinCollectingInteractor::OnStageCompleted(Gameplay::StageObject&) {
    const auto& config = playerSkinCollectingRepository_->config();
    AddProgress(config.progressForLevel() +
                config.progressForOneStar() * static_cast<float>(starsIteractor_->starsCollected));
}

void PlayerSkinCollectingInteractor::CheckCollectingSkin() {
    auto& entity = playerSkinCollectingRepository_->repoEntity();
    const auto skins = skinsInteractor_->GetSkinsList();
    if (skins.empty()) return;
    const auto target = std::find_if(skins.begin(), skins.end(), [&](const Skin* skin) {
        return skin->info().id() == entity.collectingSkinId;
    });
    if (target == skins.end()) {
        Engine::Log::Error("Skins: the collecting target '" + Engine::Log::Escape(entity.collectingSkinId) +
                           "' is not in the catalogue; drawing a new one");
        // The first draw leaves out owned skins; the fallback covers every pair, so it can give an
        // owned one. Either way the fill is kept and no event is raised.
        auto drawn = playerSkinCollectingRepository_->TryGetRandomLockedSkinInfo();
        if (!drawn) drawn = playerSkinCollectingRepository_->GetRandomLockedSkinInfoDefault();
        if (drawn) entity.collectingSkinId = drawn->id();
        return;
    }
    // A first start's draw over every pair, or a save cut short between the unlock and the new target,
    // can leave an owned skin as the target: the bar would offer it again. With no locked skin left
    // it stays, and the skin results show no bar.
    if ((*target)->state().isUnlocked) SelectToCollectNextSkin(entity.progressNormalized);
}

Skin& PlayerSkinCollectingInteractor::collectingSkin() const {
    return skinsInteractor_->GetSkin(playerSkinCollectingRepository_->repoEntity().collectingSkinId);
}

float PlayerSkinCollectingInteractor::progressNormalized() const {
    return playerSkinCollectingRepository_->repoEntity().progressNormalized;
}

void PlayerSkinCollectingInteractor::AddProgress(float progress) {
    auto& entity = playerSkinCollectingRepository_->repoEntity();
    const float value = entity.progressNormalized + progress;
    if (collectingSkin().state().isUnlocked) {
        // The target was taken (the last locked skin, won in the summary): an owned skin is never
        // collected again. Another locked one takes over the progress; with none left the collection is
        // finished and the bar stays full.
        SelectToCollectNextSkin(std::min(value, 1.0f));
        if (collectingSkin().state().isUnlocked) entity.progressNormalized = 1;
    } else if (value >= 1) {
        collectedSkin_ = &collectingSkin();
        // A win fills one bar at most: what is left carries over, up to a full bar, so a rich stage never
        // grows the stored progress past what it can hold.
        SelectToCollectNextSkin(std::min(value - 1, 1.0f));
    } else {
        entity.progressNormalized = value;
    }
    Orvex::Tools::Logging::Log("Progress added. Skin: {0}, progress: {1}", entity.collectingSkinId,
                               entity.progressNormalized);
}

void PlayerSkinCollectingInteractor::RandomizeCollectingSkin() {
    SelectToCollectNextSkin(playerSkinCollectingRepository_->repoEntity().progressNormalized);
}

void PlayerSkinCollectingInteractor::SelectToCollectNextSkin(float progressNormalized) {
    const auto drawn = playerSkinCollectingRepository_->TryGetRandomLockedSkinInfo();
    if (!drawn) return;
    auto& entity = playerSkinCollectingRepository_->repoEntity();
    entity.collectingSkinId = drawn->id();
    entity.progressNormalized = progressNormalized;
    // Raised last, so a listener that reads the interactor already finds the new target and fill.
    OnNextCollectingSkinSelectedEvent.Raise(skinsInteractor_->GetSkin(drawn->id()));
}

}  // namespace Gravlo::Skins
