/*
 * Saves a typed text as one step that either succeeds or is undone. SaveText trims the input, puts
 * it in the repository, saves the whole game and listens for a failure during that save; on
 * failure it puts the old text back.
 */
#include "DummyInteractor.h"

#include "DummyRepository.h"
#include "engine/Connection.h"
#include "engine/Log.h"
#include "framework/Game.h"
#include "framework/storage/Storage.h"

namespace Orvex::Samples::Architecture {

namespace {

std::string Trimmed(const std::string& text) {
    constexpr const char* kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string::npos) return {};
    // For "  ab " first is 2 and the last non-space is 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

DummyInteractor::SaveResult DummyInteractor::SaveText(const std::string& typed) {
    auto* repository = GetRepository<DummyRepository>();
    // A copy, because text() returns a reference to the string that SetText overwrites.
    const std::string previous = repository->text();
    std::string text = Trimmed(typed);
    if (text.empty()) return {SaveResult::Outcome::Blank, previous, {}};

    repository->SetText(std::move(text));
    // A failed save is logged by the store and raised once; the game goes on.
    std::string failure;
    {
        const Engine::Connection listening =
            Orvex::Architecture::StorageSystem::Storage::OnSaveFailedEvent.Connect(
                [&](const std::string& reason) { failure = reason; });
        Orvex::Architecture::Game::SaveGame();
    }
    if (failure.empty()) return {SaveResult::Outcome::Saved, repository->text(), {}};
    // This restores the text in memory only; no second save follows.
    repository->SetText(previous);
    Engine::Log::Error("The text was not saved: " + failure);
    return {SaveResult::Outcome::Failed, previous, failure};
}

}  // namespace Orvex::Samples::Architecture
