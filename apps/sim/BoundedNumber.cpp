#include "apps/sim/BoundedNumber.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace Gravlo::Sim {

namespace {

std::string Text(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

[[noreturn]] void Fail(std::string_view text, std::string_view what, const std::string& lowest,
                       const std::string& highest) {
    throw NumberError(std::string(what) + " from " + lowest + " to " + highest + ", not " +
                      std::string(text));
}

// from_chars skips no blanks and takes no '+', so a match of the whole text is the whole number.
template <class Number>
bool ReadWhole(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

long long ParseInteger(std::string_view text, std::string_view what, long long lowest, long long highest) {
    long long value = 0;
    if (!ReadWhole(text, value) || value < lowest || value > highest)
        Fail(text, what, std::to_string(lowest), std::to_string(highest));
    return value;
}

double ParseReal(std::string_view text, std::string_view what, double lowest, double highest) {
    double value = 0;
    // from_chars reads "inf" and "nan" too; beyond the range of a double it fails.
    if (!ReadWhole(text, value) || !std::isfinite(value) || value < lowest || value > highest)
        Fail(text, what, Text(lowest), Text(highest));
    return value;
}

}  // namespace Gravlo::Sim
