#pragma once

#include <optional>
#include <string>

namespace Engine {

// A value exactly as a key-value store holds it, whatever its type, so a value that reads as neither a
// proper string nor a proper integer can still be copied elsewhere unchanged.
struct StoredValue {
    // The store's own tag for the key: written by SetString or SetInt.
    enum class Tag { String, Int };
    // What the value itself is; an edited database may hold any of these under either tag.
    enum class Kind { Text, Integer, Real, Bytes, Null };

    Tag tag = Tag::String;
    Kind kind = Kind::Text;
    // The bytes of a text or of bytes; the digits of a number (a real with every digit it needs).
    std::string data;

    // A proper string: tagged so and held as text.
    bool isText() const { return tag == Tag::String && kind == Kind::Text; }
    // A proper integer: tagged so and held as an integer that an int can hold.
    std::optional<int> AsInt() const;
    // "text", "an integer under the integer tag", ...: what a reader is told when it expected text.
    std::string Describe() const;

    bool operator==(const StoredValue&) const = default;
};

}  // namespace Engine
