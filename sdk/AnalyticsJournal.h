#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Sdk {

// Where our analytics SDK layers report: one JSON line per report, in the order sent, flushed per
// line so another program can follow the file while the game runs. Without a file set, lines are
// only kept in memory (tests read them there). Runtime::Reset clears it.
class AnalyticsJournal {
public:
    static void SetFile(const std::filesystem::path& path);
    static void Append(const std::string& jsonLine);
    static const std::vector<std::string>& lines() { return lines_; }
    static void Reset();

private:
    static inline std::ofstream file_;
    static inline std::vector<std::string> lines_;
};

}  // namespace Sdk
