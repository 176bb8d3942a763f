#include "game/daily/DailyRepository.h"

#include "engine/Log.h"
#include "game/daily/DailyClock.h"
#include "game/daily/DailyRecord.h"

namespace Gravlo::Daily {

using Orvex::Architecture::StorageSystem::RepoData;

RepoData DailyRepository::GetRepoData() const {
    return {id(), repoEntity_ ? *repoEntity_ : DailyEntity{}, version()};
}

RepoData DailyRepository::GetRepoDataDefault() const {
    return {id(), DailyEntity{}, version()};
}

// A record that does not read at all is the store's to keep aside; one that reads with a date no
// calendar has loses only that part.
void DailyRepository::Initialize() {
    repoEntity_ = GetStoredEntity<DailyEntity>();
    if (const std::size_t dropped = DailyRecord::DropUnreadable(*repoEntity_))
        Engine::Log::Error(std::string(ID) + ": dropped " + std::to_string(dropped) +
                           " stored value(s) that name no calendar date");
    const CivilDate today = DailyClock::Today();
    daysAway_ = DailyRecord::DaysAway(*repoEntity_, today);
    DailyRecord::MarkPlayed(*repoEntity_, today);
}

}  // namespace Gravlo::Daily
