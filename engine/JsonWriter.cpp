/*
 * Appends JSON tokens to one string and works out the commas from a stack with one flag per open
 * container and a flag set between a key and its value. Value methods call BeforeValue first, then
 * write their text. Callers must pair each Begin with its End and put a Key before each value in
 * an object; nothing here checks this.
 */
#include "engine/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/JsonError.h"
#include "engine/JsonUtf8.h"

namespace Engine {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The type is kept because to_chars gives the shortest text for it: 0.1f gives 0.1, but widened to
// double it would give 0.10000000149011612.
template <class Number>
void AppendNumber(std::string& text, Number value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    text.append(buffer.data(), result.ptr);
}

template <class Floating>
void AppendFloating(std::string& text, Floating value) {
    if (!std::isfinite(value)) throw JsonError("NaN or infinity cannot be written as JSON");
    AppendNumber(text, value);
}

}  // namespace

// After a key the comma already stands ahead of the key, so the flag is just cleared. For [1,2]
// the container's entry is false at 1, which sets it, and true at 2, which adds the comma.
void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasMember_.empty()) {
        if (hasMember_.back()) text_ += ',';
        hasMember_.back() = true;
    }
}

void JsonWriter::Begin(char bracket) {
    // Must run before the push, so that it marks this container as a member of its parent and not
    // of itself.
    BeforeValue();
    text_ += bracket;
    hasMember_.push_back(false);
}

void JsonWriter::End(char bracket) {
    text_ += bracket;
    hasMember_.pop_back();
}

void JsonWriter::BeginObject() {
    Begin('{');
}
void JsonWriter::EndObject() {
    End('}');
}
void JsonWriter::BeginArray() {
    Begin('[');
}
void JsonWriter::EndArray() {
    End(']');
}

void JsonWriter::Key(std::string_view name) {
    String(name);
    text_ += ':';
    // Set after String has run, or String would take the key for a value and leave out its comma.
    afterKey_ = true;
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonWriter::Integer(std::int64_t value) {
    BeforeValue();
    AppendNumber(text_, value);
}

void JsonWriter::Unsigned(std::uint64_t value) {
    BeforeValue();
    AppendNumber(text_, value);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    AppendFloating(text_, value);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    AppendFloating(text_, value);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    text_ += '"';
    std::size_t i = 0;
    while (i < value.size()) {
        const char c = value[i];
        switch (c) {
            case '"':
                text_ += "\\\"";
                break;
            case '\\':
                text_ += "\\\\";
                break;
            case '\b':
                text_ += "\\b";
                break;
            case '\f':
                text_ += "\\f";
                break;
            case '\n':
                text_ += "\\n";
                break;
            case '\r':
                text_ += "\\r";
                break;
            case '\t':
                text_ += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    constexpr std::string_view hex = "0123456789abcdef";
                    text_ += "\\u00";
                    text_ += hex[static_cast<unsigned char>(c) >> 4];
                    text_ += hex[static_cast<unsigned char>(c) & 0xF];
                } else if (const std::size_t length = JsonUtf8::WellFormedLength(value.substr(i));
                           length > 0) {
                    text_.append(value.substr(i, length));
                    i += length;
                    continue;
                } else {
                    // Replaces a single byte, so the next valid sequence is still found and kept.
                    text_ += kReplacementCharacter;
                }
        }
        ++i;
    }
    text_ += '"';
}

}  // namespace Engine
