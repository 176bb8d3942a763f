#pragma once

// JSON of plain records. A record names its serializable members, in declaration order:
//
//     struct RepoData {
//         std::string id; int version = 0; std::string json;
//         static auto JsonFields() {
//             return std::make_tuple(Engine::JsonField("id", &RepoData::id),
//                                    Engine::JsonField("version", &RepoData::version),
//                                    Engine::JsonField("json", &RepoData::json));
//         }
//     };
//
// Field types: bool, integers, float, double, std::string, enums (as their integer), nested records and
// std::vector of any of these. A field of map type may be listed but is never written, and never read:
// the map keeps what the default-constructed record holds.
//
// ToJson is compact, in field order; floats are the shortest text that reads back to the same float.
// FromJson fills a default-constructed record: unknown keys are ignored, missing keys keep the
// default, and a value of the wrong type or out of its field's range is a JsonError naming the field. A
// field declared with bounds, JsonField(name, member, low, high), also refuses a value outside them.
// So is a text that is not JSON (JsonReader::Parse says where).

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/JsonError.h"
#include "engine/JsonField.h"
#include "engine/JsonPath.h"
#include "engine/JsonReader.h"
#include "engine/JsonValue.h"
#include "engine/JsonWriter.h"

namespace Engine {

namespace JsonDetail {

template <class T>
inline constexpr bool kIsVector = false;
template <class T, class A>
inline constexpr bool kIsVector<std::vector<T, A>> = true;

template <class T>
concept MapLike = requires {
    typename T::key_type;
    typename T::mapped_type;
};

template <class>
inline constexpr bool kUnsupported = false;

[[noreturn]] void ThrowWrongType(const JsonPath& path, std::string_view expected, const JsonValue& actual);
[[noreturn]] void ThrowOutOfRange(const JsonPath& path, const JsonValue& actual);
[[noreturn]] void ThrowNotFinite(const JsonPath& path);
[[noreturn]] void ThrowOutsideBounds(const JsonPath& path, const JsonValue& actual, std::string_view low,
                                     std::string_view high);
// The float whose shortest text the number was read from; one beyond float range is out of range.
float ReadFloat(const JsonValue& json, const JsonPath& path);

template <class T>
void Write(JsonWriter& writer, const T& value, const JsonPath& path);

template <JsonRecord T>
void WriteRecord(JsonWriter& writer, const T& record, const JsonPath& path) {
    writer.BeginObject();
    std::apply(
        [&](const auto&... fields) {
            const auto writeField = [&](const auto& field) {
                using Member = typename std::decay_t<decltype(field)>::MemberType;
                if constexpr (!MapLike<Member>) {
                    writer.Key(field.name);
                    Write(writer, record.*field.member, JsonPath(path, field.name));
                }
            };
            (writeField(fields), ...);
        },
        T::JsonFields());
    writer.EndObject();
}

template <class T>
void Write(JsonWriter& writer, const T& value, const JsonPath& path) {
    if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        Write(writer, static_cast<std::underlying_type_t<T>>(value), path);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        writer.Integer(value);
    } else if constexpr (std::is_integral_v<T>) {
        writer.Unsigned(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) ThrowNotFinite(path);
        if constexpr (std::is_same_v<T, float>) {
            writer.Float(value);
        } else {
            writer.Double(static_cast<double>(value));
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (kIsVector<T>) {
        writer.BeginArray();
        for (std::size_t i = 0; i < value.size(); ++i) {
            Write(writer, static_cast<const typename T::value_type&>(value[i]), JsonPath(path, i));
        }
        writer.EndArray();
    } else if constexpr (JsonRecord<T>) {
        WriteRecord(writer, value, path);
    } else {
        static_assert(kUnsupported<T>, "this type cannot be a JSON field");
    }
}

template <class T>
void ReadInteger(const JsonValue& json, T& out, const JsonPath& path) {
    if (json.type() == JsonValue::Type::Unsigned) {
        const std::uint64_t value = json.AsUnsigned();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) ThrowOutOfRange(path, json);
        out = static_cast<T>(value);
    } else if (json.type() == JsonValue::Type::Integer) {
        const std::int64_t value = json.AsInteger();
        if constexpr (std::is_signed_v<T>) {
            if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                value > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
                ThrowOutOfRange(path, json);
            }
        } else {
            // Only negative values arrive here: non-negative ones are stored unsigned.
            ThrowOutOfRange(path, json);
        }
        out = static_cast<T>(value);
    } else {
        ThrowWrongType(path, "an integer", json);
    }
}

template <class T>
void Read(const JsonValue& json, T& out, const JsonPath& path);

template <class T>
std::string BoundText(T bound) {
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), bound);
    return std::string(buffer.data(), written.ptr);
}

template <class T>
void CheckBounds(const JsonValue& json, T value, T low, T high, const JsonPath& path) {
    if (!(value >= low && value <= high)) ThrowOutsideBounds(path, json, BoundText(low), BoundText(high));
}

template <JsonRecord T>
void ReadRecord(const JsonValue& json, T& record, const JsonPath& path) {
    if (json.type() != JsonValue::Type::Object) ThrowWrongType(path, "an object", json);
    std::apply(
        [&](const auto&... fields) {
            const auto readField = [&](const auto& field) {
                using Member = typename std::decay_t<decltype(field)>::MemberType;
                if constexpr (!MapLike<Member>) {
                    if (const JsonValue* found = json.Find(field.name)) {
                        const JsonPath at(path, field.name);
                        Read(*found, record.*field.member, at);
                        if constexpr (requires { field.low; })
                            CheckBounds(*found, record.*field.member, field.low, field.high, at);
                    }
                }
            };
            (readField(fields), ...);
        },
        T::JsonFields());
}

template <class T>
void Read(const JsonValue& json, T& out, const JsonPath& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (json.type() != JsonValue::Type::Boolean) ThrowWrongType(path, "a boolean", json);
        out = json.AsBool();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> value{};
        ReadInteger(json, value, path);
        out = static_cast<T>(value);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(json, out, path);
    } else if constexpr (std::is_same_v<T, float>) {
        out = ReadFloat(json, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.IsNumber()) ThrowWrongType(path, "a number", json);
        out = static_cast<T>(json.AsDouble());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.type() != JsonValue::Type::String) ThrowWrongType(path, "a string", json);
        out = json.AsString();
    } else if constexpr (kIsVector<T>) {
        if (json.type() != JsonValue::Type::Array) ThrowWrongType(path, "an array", json);
        const std::vector<JsonValue>& elements = json.elements();
        out.clear();
        out.reserve(elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            typename T::value_type element{};
            Read(elements[i], element, JsonPath(path, i));
            out.push_back(std::move(element));
        }
    } else if constexpr (JsonRecord<T>) {
        ReadRecord(json, out, path);
    } else {
        static_assert(kUnsupported<T>, "this type cannot be a JSON field");
    }
}

}  // namespace JsonDetail

template <JsonRecord T>
std::string ToJson(const T& record) {
    JsonWriter writer;
    JsonDetail::WriteRecord(writer, record, JsonPath());
    return writer.text();
}

template <JsonRecord T>
T FromJson(std::string_view text) {
    const JsonValue json = JsonReader::Parse(text);
    T record{};
    JsonDetail::ReadRecord(json, record, JsonPath());
    return record;
}

}  // namespace Engine
