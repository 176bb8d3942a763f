/*
 * Keeps one best per won stage and one depth per stage entered but not yet won. Wins, deeper
 * attempts, the loaded save and another copy's record all pass through RaiseBest and RaiseDepth,
 * which only improve an entry and report whether they did. Recording and merging raise
 * OnBestChangedEvent on that report, so a worse replay notifies nobody.
 */
#include "game/gameplay/StageStarsRepository.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Log.h"

namespace Gravlo::Gameplay {

using Orvex::Architecture::StorageSystem::RepoData;

namespace {

// Linear search by id. The result points into the vector, so it must not be used after entries are
// added or erased.
template <class Entries>
auto FindEntry(Entries& entries, const std::string& id) -> decltype(entries.data()) {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.id == id; });
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

void StageStarsRepository::Initialize() {
    // A save edited by hand may name a stage twice: the entries fold into one, the better of them.
    const StageStarsEntity stored = GetStoredEntity<StageStarsEntity>();
    // Cleared first, so a repeated Initialize starts from the stored record alone. Absorb's result
    // is ignored: loading raises no event.
    entity_ = {};
    Absorb(stored);
}

const StageStarsEntity::Best* StageStarsRepository::BestOf(const std::string& stageId) const {
    return FindEntry(entity_.stages, stageId);
}

float StageStarsRepository::BestDepthOf(const std::string& stageId) const {
    if (BestOf(stageId)) return 1.0f;  // a won stage was gone through to its end
    const StageStarsEntity::Depth* depth = FindEntry(entity_.depths, stageId);
    return depth ? depth->depth : 0.0f;
}

void StageStarsRepository::RecordWin(const std::string& stageId, int stars, double seconds) {
    StageStarsEntity::Best best;
    best.id = stageId;
    best.stars = std::clamp(stars, 0, StageStarsEntity::kMostStars);
    // NaN or infinity becomes the slowest time, which can never beat a held one. Clamping happens
    // in double, before the value is narrowed to float.
    best.time = std::isfinite(seconds)
                    ? static_cast<float>(std::clamp<double>(seconds, StageStarsEntity::kQuickestSeconds,
                                                            StageStarsEntity::kSlowestSeconds))
                    : StageStarsEntity::kSlowestSeconds;
    if (RaiseBest(best)) OnBestChangedEvent.Raise();
}

void StageStarsRepository::RecordDepth(const std::string& stageId, float depth) {
    // The negated comparison also catches NaN, which `depth <= 0` would let through.
    if (!(depth > 0) || BestOf(stageId)) return;  // nothing reached, or not a number; or won already
    if (RaiseDepth({stageId, std::min(depth, 1.0f)})) OnBestChangedEvent.Raise();
}

bool StageStarsRepository::RaiseBest(const StageStarsEntity::Best& best) {
    StageStarsEntity::Best* held = FindEntry(entity_.stages, best.id);
    if (!held) {
        entity_.stages.push_back(best);
        // Won, it is 1 deep: its attempts' depth need not be kept.
        std::erase_if(entity_.depths,
                      [&](const StageStarsEntity::Depth& depth) { return depth.id == best.id; });
        return true;
    }
    // Must be worked out before the two assignments below, which would hide the change. Stars and
    // time improve separately: 2 stars in 30 s followed by 3 stars in 40 s leaves 3 stars and 30
    // s, a pair that no single win achieved.
    const bool raised = best.stars > held->stars || best.time < held->time;
    held->stars = std::max(held->stars, best.stars);
    held->time = std::min(held->time, best.time);
    return raised;
}

bool StageStarsRepository::RaiseDepth(const StageStarsEntity::Depth& depth) {
    if (BestOf(depth.id)) return false;
    StageStarsEntity::Depth* held = FindEntry(entity_.depths, depth.id);
    if (!held) {
        entity_.depths.push_back(depth);
        return true;
    }
    if (!(depth.depth > held->depth)) return false;
    held->depth = depth.depth;
    return true;
}

bool StageStarsRepository::Absorb(const StageStarsEntity& other) {
    bool raised = false;
    // The call stands left of ||, so it runs for each entry even once raised is true; the other
    // order would skip the remaining entries. Bests go before depths, so RaiseDepth already
    // refuses stages that the other copy has won.
    for (const StageStarsEntity::Best& best : other.stages) raised = RaiseBest(best) || raised;
    for (const StageStarsEntity::Depth& depth : other.depths) raised = RaiseDepth(depth) || raised;
    return raised;
}

RepoData StageStarsRepository::MergeStoredRecord(const RepoData& stored, const RepoData& /*base*/) {
    StageStarsEntity theirs;
    try {
        theirs = stored.GetEntity<StageStarsEntity>();
    } catch (const std::exception&) {
        return GetRepoData();  // what is stored now does not read: this copy's record replaces it
    }
    if (Absorb(theirs)) {
        Engine::Log::Info(std::string(ID) + ": another copy of the game has bettered some stages; " +
                          "the best of both is kept");
        OnBestChangedEvent.Raise();
    }
    return GetRepoData();
}

RepoData StageStarsRepository::GetRepoData() const {
    return {id(), entity_, version()};
}

RepoData StageStarsRepository::GetRepoDataDefault() const {
    return {id(), StageStarsEntity{}, version()};
}

}  // namespace Gravlo::Gameplay
