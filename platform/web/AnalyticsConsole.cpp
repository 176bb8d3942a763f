#include "platform/web/AnalyticsConsole.h"

#include <emscripten/emscripten.h>

// The JavaScript bodies below are not C++ to the formatter.
// clang-format off
EM_JS(void, orvex_analytics_line, (const char* line, int length),
      { OrvexHost.analyticsLine(UTF8ToString(line, length)); });
// clang-format on

namespace Platform::Web {

void AnalyticsConsole::Forward(const std::vector<std::string>& lines) {
    // The journal drops its oldest half when it grows long; what is left has been sent already but
    // for the lines after the cut, which cannot be told apart, so sending resumes at its end.
    if (lines.size() < forwarded_) forwarded_ = lines.size();
    for (; forwarded_ < lines.size(); ++forwarded_)
        orvex_analytics_line(lines[forwarded_].data(), static_cast<int>(lines[forwarded_].size()));
}

}  // namespace Platform::Web
