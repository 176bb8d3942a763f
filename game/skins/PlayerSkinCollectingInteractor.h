#pragma once

#include "engine/Connection.h"
#include "engine/Event.h"
#include "framework/Interactor.h"
#include "game/skins/Skin.h"

namespace Gravlo::Gameplay {
class StageInteractor;
class StageObject;
class StarsInteractor;
}  // namespace Gravlo::Gameplay

namespace Gravlo::Skins {

class PlayerSkinCollectingRepository;
class SkinsInteractor;

// Fills the collecting bar on every win and picks the next target when it is full.
class PlayerSkinCollectingInteractor final : public Orvex::Architecture::Interactor {
public:
    // The progress when the current stage was created; the win popup animates from it.
    float progressNormalizedOld = 0;

    Engine::Event<Skin&> OnNextCollectingSkinSelectedEvent;

    // The skin whose bar the last win filled; none otherwise.
    Skin* collectedSkin() const { return collectedSkin_; }
    Skin& collectingSkin() const;
    float progressNormalized() const;

    // Adds to the bar; a full bar collects the target and carries the rest over to a new one.
    void AddProgress(float progress);
    // Draws another target, keeping the progress; nothing changes when there is no other locked skin.
    void RandomizeCollectingSkin();

protected:
    void Initialize() override;

private:
    void OnStageCreated(Gameplay::StageObject& stage);
    void OnStageCompleted(Gameplay::StageObject& stage);
    void SelectToCollectNextSkin(float progressNormalized);
    // A stored target that left the catalogue, or one already owned, is replaced by a fresh draw.
    void CheckCollectingSkin();

    PlayerSkinCollectingRepository* playerSkinCollectingRepository_ = nullptr;
    SkinsInteractor* skinsInteractor_ = nullptr;
    Gameplay::StarsInteractor* starsIteractor_ = nullptr;
    Gameplay::StageInteractor* stagesInteractor_ = nullptr;
    Skin* collectedSkin_ = nullptr;
    Engine::Connection stageCompleted_;
    Engine::Connection stageCreated_;
};

}  // namespace Gravlo::Skins
