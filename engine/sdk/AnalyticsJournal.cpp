#include "engine/sdk/AnalyticsJournal.h"

#include <stdexcept>

namespace Engine {

void AnalyticsJournal::SetFile(const std::filesystem::path& path) {
    file_.close();
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    file_.open(path, std::ios::app);
    if (!file_) throw std::runtime_error("Cannot open the analytics journal " + path.string());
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

}  // namespace Engine
