#include "sdk/AnalyticsJournal.h"

#include <system_error>

#include "engine/Log.h"
#include "engine/ResetHook.h"

namespace Sdk {

namespace {

const Engine::ResetHook kAnalyticsJournalReset{&AnalyticsJournal::Reset};

}  // namespace

// A folder that cannot be written (read-only, full) must not stop the game: the lines are then kept
// in memory only, as the sinks still receive them.
void AnalyticsJournal::SetFile(const std::filesystem::path& path) {
    file_.close();
    file_.clear();
    std::error_code folderError;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), folderError);
    if (!folderError) file_.open(path, std::ios::app);
    if (!file_.is_open()) {
        Engine::Log::Error("Cannot open the analytics journal " + Engine::Log::Escape(path.string()) +
                           "; its lines are kept in memory only");
    }
}

void AnalyticsJournal::Append(const std::string& jsonLine) {
    // Bounded like the log capture: a long headless run keeps only the recent lines in memory.
    constexpr std::size_t kMemoryLimit = 10000;
    if (lines_.size() >= kMemoryLimit) lines_.erase(lines_.begin(), lines_.begin() + kMemoryLimit / 2);
    lines_.push_back(jsonLine);
    if (file_.is_open()) file_ << jsonLine << '\n' << std::flush;
}

void AnalyticsJournal::Reset() {
    file_.close();
    lines_.clear();
}

}  // namespace Sdk
