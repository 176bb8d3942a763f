#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One parsed JSON value, the tree that record reading walks (JsonReader::Parse makes it). Integers
// keep their exact value: non-negative ones are Unsigned, negative ones Integer. An object keeps its
// members in text order; a key given twice reads as its last value.
class JsonValue {
public:
    enum class Type : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    JsonValue() = default;
    explicit JsonValue(bool value);
    explicit JsonValue(std::int64_t value);
    explicit JsonValue(std::uint64_t value);
    explicit JsonValue(double value);
    explicit JsonValue(std::string value);
    static JsonValue EmptyArray();
    static JsonValue EmptyObject();

    // Both return the value as stored, for a parser that fills it in afterwards.
    JsonValue& Append(JsonValue element);
    JsonValue& Add(std::string key, JsonValue value);

    Type type() const { return type_; }
    bool IsNumber() const {
        return type_ == Type::Integer || type_ == Type::Unsigned || type_ == Type::Float;
    }
    // "null", "boolean", "number", "string", "array" or "object".
    std::string_view TypeName() const;

    // Each asks for the type it names; AsDouble takes any number.
    bool AsBool() const { return boolean_; }
    std::int64_t AsInteger() const { return integer_; }
    std::uint64_t AsUnsigned() const { return unsigned_; }
    double AsDouble() const;
    const std::string& AsString() const { return string_; }
    // A number as JSON text, for messages.
    std::string NumberText() const;

    // An array's elements, or an object's values in member order.
    const std::vector<JsonValue>& elements() const { return elements_; }
    // An object's keys, one for each of elements().
    const std::vector<std::string>& keys() const { return keys_; }
    // An object's value under `key`, or null when it has none.
    const JsonValue* Find(std::string_view key) const;

private:
    Type type_ = Type::Null;
    bool boolean_ = false;
    std::int64_t integer_ = 0;
    std::uint64_t unsigned_ = 0;
    double float_ = 0;
    std::string string_;
    std::vector<JsonValue> elements_;
    std::vector<std::string> keys_;
};

}  // namespace Engine
