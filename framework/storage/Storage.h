#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/ResetHook.h"
#include "engine/Routine.h"
#include "framework/storage/IStorageBehavior.h"
#include "framework/storage/RepoData.h"

namespace Orvex::Architecture {
class IScene;
}

namespace Orvex::Architecture::StorageSystem {

// The save store the game talks to. The first LoadAsync creates the key-value behaviour, which is
// kept until Runtime::Reset. Calls before that create it too: the behaviour's own guard makes an
// early save write nothing, and an early GetRepoData answers the default.
class Storage {
public:
    // Raised once for each LoadAsync whose pass completes.
    static inline Engine::StaticEvent<> OnStorageLoadedEvent;
    // Raised with the reason when a save could not write; play goes on, the next save tries again.
    static inline Engine::StaticEvent<const std::string&> OnSaveFailedEvent;
    // Raised when saves start failing (false) and when they succeed again (true).
    static inline Engine::StaticEvent<bool> OnSavingChangedEvent;

    static Engine::RoutineHandle LoadAsync(IScene& scene);
    static void SaveAllRepositories(IScene& scene);
    static void SetBool(std::string_view key, bool value);
    static RepoData GetRepoData(std::string_view key, const RepoData& defaultValue);
    static void KeepUnreadable(std::string_view key, std::string_view reason);
    // False while what is played cannot be stored (the last save, or the start-up check, failed).
    static bool isSaving() { return !behavior_ || behavior_->isSaving(); }

private:
    static IStorageBehavior& behavior();
    static void RelayStorageLoaded();
    static void RelaySaveFailed(const std::string& reason);
    static void RelaySavingChanged(bool saving);
    static void Reset();

    static inline std::unique_ptr<IStorageBehavior> behavior_;
    static inline const Engine::ResetHook resetHook_{&Storage::Reset};
};

}  // namespace Orvex::Architecture::StorageSystem
