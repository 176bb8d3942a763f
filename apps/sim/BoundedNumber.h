#pragma once

#include <stdexcept>
#include <string_view>

namespace Gravlo::Sim {

// A number from a script line or a command line that is not the whole text, not finite, or out of
// its bounds. The message names what takes it, the bounds and the text: "<what> from 0 to 9, not 12".
class NumberError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The whole of `text` as a whole number from `lowest` to `highest`: "1e3", "3x", "2.5" and " 3" are not.
long long ParseInteger(std::string_view text, std::string_view what, long long lowest, long long highest);
// The whole of `text` as a finite number from `lowest` to `highest`: "inf", "nan" and "1e999" are not.
double ParseReal(std::string_view text, std::string_view what, double lowest, double highest);

}  // namespace Gravlo::Sim
