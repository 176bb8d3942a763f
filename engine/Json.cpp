#include "engine/Json.h"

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

float ToFloat(double value) {
    return static_cast<float>(value);
}

}  // namespace Engine::JsonDetail
