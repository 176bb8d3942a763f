/*
 * Builds and reads a tree of JSON values in which one type tag decides which stored field counts.
 * A container starts from EmptyArray or EmptyObject and grows through Append or Add. Arrays use
 * the element list alone, while objects pair it by position with a key list.
 */
#include "engine/JsonValue.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <utility>

namespace Engine {

JsonValue::JsonValue(bool value) : type_(Type::Boolean), boolean_(value) {}
JsonValue::JsonValue(std::int64_t value) : type_(Type::Integer), integer_(value) {}
JsonValue::JsonValue(std::uint64_t value) : type_(Type::Unsigned), unsigned_(value) {}
JsonValue::JsonValue(double value) : type_(Type::Float), float_(value) {}
JsonValue::JsonValue(std::string value) : type_(Type::String), string_(std::move(value)) {}

JsonValue JsonValue::EmptyArray() {
    JsonValue array;
    array.type_ = Type::Array;
    return array;
}

JsonValue JsonValue::EmptyObject() {
    JsonValue object;
    object.type_ = Type::Object;
    return object;
}

JsonValue& JsonValue::Append(JsonValue element) {
    return elements_.emplace_back(std::move(element));
}

// The two lists grow together, so keys_[i] belongs to elements_[i]. A repeated key is stored
// again, not merged. The returned reference holds until this value's next Append or Add, which may
// reallocate.
JsonValue& JsonValue::Add(std::string key, JsonValue value) {
    keys_.push_back(std::move(key));
    return elements_.emplace_back(std::move(value));
}

std::string_view JsonValue::TypeName() const {
    switch (type_) {
        case Type::Null:
            return "null";
        case Type::Boolean:
            return "boolean";
        case Type::Integer:
        case Type::Unsigned:
        case Type::Float:
            return "number";
        case Type::String:
            return "string";
        case Type::Array:
            return "array";
        case Type::Object:
            return "object";
    }
    return "null";
}

// Integers beyond 2^53 may round: 9007199254740993 becomes 9007199254740992.
double JsonValue::AsDouble() const {
    switch (type_) {
        case Type::Integer:
            return static_cast<double>(integer_);
        case Type::Unsigned:
            return static_cast<double>(unsigned_);
        default:
            return float_;
    }
}

std::string JsonValue::NumberText() const {
    // 32 bytes hold the longest result: 20 characters for a 64-bit integer, 24 for a shortest-form
    // double such as -2.2250738585072014e-308.
    std::array<char, 32> buffer{};
    char* const end = buffer.data() + buffer.size();
    const auto written = type_ == Type::Integer    ? std::to_chars(buffer.data(), end, integer_)
                         : type_ == Type::Unsigned ? std::to_chars(buffer.data(), end, unsigned_)
                                                   : std::to_chars(buffer.data(), end, float_);
    return std::string(buffer.data(), written.ptr);
}

// Searches from the back, so for {"a":1,"a":2} the key a gives 2. Arrays and scalars have no keys
// and give null.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (std::size_t i = keys_.size(); i-- > 0;) {
        if (keys_[i] == key) return &elements_[i];
    }
    return nullptr;
}

}  // namespace Engine
