/*
 * Reads a stored value without changing it: as an int when tag and kind both say integer, or as
 * words for a message that names kind and tag separately, since the two may disagree.
 */
#include "engine/StoredValue.h"

#include <charconv>

namespace Engine {

std::optional<int> StoredValue::AsInt() const {
    if (tag != Tag::Int || kind != Kind::Integer) return std::nullopt;
    int number = 0;
    const char* end = data.data() + data.size();
    const auto [stop, error] = std::from_chars(data.data(), end, number);
    // The digits must fill the whole text and fit an int: "12a" stops early and "99999999999"
    // overflows, so both give nothing.
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

std::string StoredValue::Describe() const {
    std::string what;
    switch (kind) {
        case Kind::Text:
            what = "text";
            break;
        case Kind::Integer:
            what = "an integer";
            break;
        case Kind::Real:
            what = "a real number";
            break;
        case Kind::Bytes:
            what = "bytes";
            break;
        case Kind::Null:
            what = "null";
            break;
    }
    return what + (tag == Tag::String ? " under the string tag" : " under the integer tag");
}

}  // namespace Engine
