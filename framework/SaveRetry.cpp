/*
 * Answers a failed save with another Game::SaveGame after kRetrySeconds, unless a save is already
 * running by then.
 */
#include "framework/SaveRetry.h"

#include "framework/Coroutines.h"
#include "framework/Game.h"
#include "framework/storage/Storage.h"

namespace Orvex::Architecture {

void SaveRetry::Watch() {
    // Unsubscribing first keeps a single subscription however many times Watch is called.
    StorageSystem::Storage::OnSaveFailedEvent.Unsubscribe(&SaveRetry::OnSaveFailed);
    StorageSystem::Storage::OnSaveFailedEvent.Subscribe(&SaveRetry::OnSaveFailed);
}

void SaveRetry::OnSaveFailed(const std::string&) {
    if (pending_ && !pending_.done()) return;
    pending_ = Tools::Coroutines::StartRoutine(RetryLater(), "[SAVE RETRY]");
}

Engine::Routine SaveRetry::RetryLater() {
    // Real time: a paused game keeps trying.
    co_await Engine::WaitRealSeconds{kRetrySeconds};
    if (!StorageSystem::Storage::isSaving()) Game::SaveGame();
}

}  // namespace Orvex::Architecture
