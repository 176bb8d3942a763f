/*
 * Replaces positional placeholders in one left-to-right pass. Inserted values are not scanned
 * again, so a value containing "{0}" stays as it is.
 */
#include "framework/Logging.h"

#include <vector>

namespace Orvex::Tools {

std::string Logging::Format(std::string_view format, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::size_t close = format.find('}', i);
        if (format[i] == '{' && close != std::string_view::npos) {
            // In "GAME LAUNCHED {0}" the braces are at 14 and 16, so one character from 15 is
            // taken: "0".
            const std::string_view index = format.substr(i + 1, close - i - 1);
            if (!index.empty() && index.find_first_not_of("0123456789") == std::string_view::npos) {
                const std::size_t n = std::stoul(std::string(index));
                // An index with no matching argument stays in the text: "{0} {5}" with the single
                // value "x" gives "x {5}".
                if (n < values.size()) {
                    out += values[n];
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace Orvex::Tools
