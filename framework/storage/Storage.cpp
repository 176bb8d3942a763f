/*
 * Forwards static calls to one behaviour object, created by whichever call needs it first, and
 * re-raises that object's events as static ones, so listeners can subscribe before it exists.
 * Reset drops the object, and the next call that needs one builds and wires a new one.
 */
#include "framework/storage/Storage.h"

#include "framework/storage/StorageBehaviorKeyValue.h"

namespace Orvex::Architecture::StorageSystem {

IStorageBehavior& Storage::behavior() {
    if (!behavior_) {
        behavior_ = std::make_unique<StorageBehaviorKeyValue>();
        // Wired here, once for each behaviour, so a failed write check in the very first load pass
        // already reaches the static events.
        behavior_->OnSaveFailedEvent().Subscribe(&Storage::RelaySaveFailed);
        behavior_->OnSavingChangedEvent().Subscribe(&Storage::RelaySavingChanged);
    }
    return *behavior_;
}

Engine::RoutineHandle Storage::LoadAsync(IScene& scene) {
    IStorageBehavior& current = behavior();
    current.OnStorageLoadedEvent().Subscribe(&Storage::RelayStorageLoaded);
    return current.LoadAsync(scene);
}

void Storage::RelayStorageLoaded() {
    // Unsubscribing comes before raising: a listener may start another load from the event, and
    // its new subscription must not be removed here.
    behavior_->OnStorageLoadedEvent().Unsubscribe(&Storage::RelayStorageLoaded);
    OnStorageLoadedEvent.Raise();
}

void Storage::RelaySaveFailed(const std::string& reason) {
    OnSaveFailedEvent.Raise(reason);
}

void Storage::RelaySavingChanged(bool saving) {
    OnSavingChangedEvent.Raise(saving);
}

void Storage::SaveAllRepositories(IScene& scene) {
    behavior().SaveAllRepositories(scene);
}

void Storage::SetBool(std::string_view key, bool value) {
    behavior().SetBool(key, value);
}

RepoData Storage::GetRepoData(std::string_view key, const RepoData& defaultValue) {
    return behavior().GetRepoData(key, defaultValue);
}

void Storage::KeepUnreadable(std::string_view key, std::string_view reason) {
    behavior().KeepUnreadable(key, reason);
}

void Storage::Reset() {
    behavior_.reset();
}

}  // namespace Orvex::Architecture::StorageSystem
