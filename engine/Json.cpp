#include "engine/Json.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Engine::JsonDetail {

namespace {

std::string Where(const JsonPath& path) {
    const std::string text = path.ToString();
    return text.empty() ? "JSON document" : "JSON field '" + text + "'";
}

}  // namespace

nlohmann::json Parse(std::string_view text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // nlohmann's text already says line and column; drop its "[json.exception...] " tag.
        std::string message = error.what();
        if (const auto tagEnd = message.find("] ");
            message.starts_with("[json.") && tagEnd != std::string::npos) {
            message.erase(0, tagEnd + 2);
        }
        throw JsonError("Invalid JSON: " + message);
    }
}

void ThrowWrongType(const JsonPath& path, std::string_view expected, const nlohmann::json& actual) {
    throw JsonError(Where(path) + ": expected " + std::string(expected) + ", found " + actual.type_name());
}

void ThrowOutOfRange(const JsonPath& path, const nlohmann::json& actual) {
    throw JsonError(Where(path) + ": " + actual.dump() + " is out of range");
}

void ThrowNotFinite(const JsonPath& path) {
    throw JsonError(Where(path) + ": NaN or infinity cannot be written as JSON");
}

// Reading a float's shortest text as a double and rounding that to float is off by one step for a
// few floats (7.038531e-26 is one): the double lands on a halfway point. The float wanted is the one
// whose own shortest text reads as this very double.
float ToFloat(double value) {
    const float nearest = static_cast<float>(value);
    const auto readsBackAs = [value](float candidate) {
        std::array<char, 32> buffer{};
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), candidate);
        double parsed = 0;
        std::from_chars(buffer.data(), written.ptr, parsed);
        return parsed == value;
    };
    if (!std::isfinite(nearest) || readsBackAs(nearest)) return nearest;
    for (const float neighbour : {std::nextafter(nearest, -INFINITY), std::nextafter(nearest, INFINITY)}) {
        if (readsBackAs(neighbour)) return neighbour;
    }
    return nearest;
}

}  // namespace Engine::JsonDetail
