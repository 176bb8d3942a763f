#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Platform::Web {

// Hands each new line of a game's analytics journal to the page: the browser console shows it and
// window.orvex.analytics lists it, where a test reads it. Called once per frame with the journal's
// lines; the journal is the game's (Gravlo's analytics stand-in, sdk/AnalyticsJournal), not Orvex's.
class AnalyticsConsole {
public:
    void Forward(const std::vector<std::string>& lines);

private:
    std::size_t forwarded_ = 0;
};

}  // namespace Platform::Web
