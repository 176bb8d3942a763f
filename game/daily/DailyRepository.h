#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/Repository.h"
#include "game/daily/DailyEntity.h"

namespace Gravlo::Daily {

// Loads, holds and hands out the daily record; the save store writes it under ID.
class DailyRepository final : public Orvex::Architecture::Repository {
public:
    static constexpr const char* ID = "DAILY_REPOSITORY";
    std::string id() const override { return ID; }

    // The live record; null until Initialize has run.
    const DailyEntity* repoEntity() const { return repoEntity_ ? &*repoEntity_ : nullptr; }
    Orvex::Architecture::StorageSystem::RepoData GetRepoData() const override;
    Orvex::Architecture::StorageSystem::RepoData GetRepoDataDefault() const override;
    // Whole days between the last play before this run and the day it started; nothing on a first
    // play or a clock set back. The run counts as played from its start.
    std::optional<std::int64_t> daysAwayAtStart() const { return daysAway_; }
    // Replaces the record in memory; the store sees it with the next save.
    void SetData(const DailyEntity& entity) { repoEntity_ = entity; }

protected:
    void Initialize() override;

private:
    std::optional<DailyEntity> repoEntity_;
    std::optional<std::int64_t> daysAway_;
};

}  // namespace Gravlo::Daily
