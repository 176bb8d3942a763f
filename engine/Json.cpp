#include "engine/Json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace Engine::JsonDetail {

namespace {

constexpr double kFloatMax = std::numeric_limits<float>::max();
// Where doubles stop rounding to the largest float and round to infinity: half a float step (2^104 at
// that exponent) above it.
constexpr double kFloatOverflow = kFloatMax + 0x1p103;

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
    if (readsBackAs(nearest)) return nearest;
    for (const float neighbour : {std::nextafter(nearest, -INFINITY), std::nextafter(nearest, INFINITY)}) {
        if (readsBackAs(neighbour)) return neighbour;
    }
    return nearest;
}

}  // namespace

void ThrowWrongType(const JsonPath& path, std::string_view expected, const JsonValue& actual) {
    throw JsonError(path.Describe() + ": expected " + std::string(expected) + ", found " +
                    std::string(actual.TypeName()));
}

void ThrowOutOfRange(const JsonPath& path, const JsonValue& actual) {
    throw JsonError(path.Describe() + ": " + actual.NumberText() + " is out of range");
}

void ThrowOutsideBounds(const JsonPath& path, const JsonValue& actual, std::string_view low,
                        std::string_view high) {
    throw JsonError(path.Describe() + ": " + actual.NumberText() + " is outside " + std::string(low) +
                    " to " + std::string(high));
}

void ThrowNotFinite(const JsonPath& path) {
    throw JsonError(path.Describe() + ": NaN or infinity cannot be written as JSON");
}

float ReadFloat(const JsonValue& json, const JsonPath& path) {
    if (!json.IsNumber()) ThrowWrongType(path, "a number", json);
    const double value = json.AsDouble();
    // A float field that read as infinity could never be written again.
    if (std::fabs(value) >= kFloatOverflow) ThrowOutOfRange(path, json);
    // The largest float's own shortest text reads as a double just above it.
    if (std::fabs(value) > kFloatMax) return static_cast<float>(std::copysign(kFloatMax, value));
    return ToFloat(value);
}

}  // namespace Engine::JsonDetail
