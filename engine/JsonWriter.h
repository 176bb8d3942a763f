#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Compact JSON output, token by token; commas are placed by the writer. Floats are written as the
// shortest text that reads back to the same float, which a writer working in double cannot do.
class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Bool(bool value);
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    // JSON has no NaN or infinity: those throw JsonError.
    void Float(float value);
    void Double(double value);
    // Invalid UTF-8 is written as U+FFFD so the output always parses again.
    void String(std::string_view value);

    const std::string& text() const { return text_; }

private:
    void BeforeValue();
    void Begin(char bracket);
    void End(char bracket);

    std::string text_;
    // One entry per open object or array: whether it already holds a member.
    std::vector<bool> hasMember_;
    bool afterKey_ = false;
};

}  // namespace Engine
