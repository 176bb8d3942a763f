#pragma once

#include <string>

#include "engine/Event.h"
#include "framework/Repository.h"
#include "game/gameplay/StageStarsEntity.h"

namespace Gravlo::Gameplay {

// Each stage's best: most stars and quickest win, and the deepest an attempt got, saved under ID.
// A best is never lowered: a worse replay, or another copy of the game on the same save, keeps it.
class StageStarsRepository final : public Orvex::Architecture::Repository {
public:
    static constexpr const char* ID = "STAGE_STARS_REPOSITORY";

    // A best was raised (a win, a deeper attempt, or another copy's merged in).
    Engine::Event<> OnBestChangedEvent;

    std::string id() const override { return ID; }

    const StageStarsEntity& repoEntity() const { return entity_; }
    // The won stage's best; null for a stage never won.
    const StageStarsEntity::Best* BestOf(const std::string& stageId) const;
    // The deepest any attempt of the stage got, 0 when none did.
    float BestDepthOf(const std::string& stageId) const;

    // A win with `stars` after `seconds`: each best is kept where it was better. Values beyond what the
    // record may hold are brought within it, so what is saved always reads back.
    void RecordWin(const std::string& stageId, int stars, double seconds);
    void RecordDepth(const std::string& stageId, float depth);

    Orvex::Architecture::StorageSystem::RepoData GetRepoData() const override;
    Orvex::Architecture::StorageSystem::RepoData GetRepoDataDefault() const override;
    // Both copies' bests, the better of each stage.
    Orvex::Architecture::StorageSystem::RepoData MergeStoredRecord(
        const Orvex::Architecture::StorageSystem::RepoData& stored,
        const Orvex::Architecture::StorageSystem::RepoData& base) override;

protected:
    void Initialize() override;

private:
    // Folds `other` into the held bests; whether any was raised.
    bool Absorb(const StageStarsEntity& other);
    bool RaiseBest(const StageStarsEntity::Best& best);
    bool RaiseDepth(const StageStarsEntity::Depth& depth);

    StageStarsEntity entity_;
};

}  // namespace Gravlo::Gameplay
