#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Where a value sits inside a record ("skins[2].id"), built as a chain on the stack and turned into
// text only when an error needs it.
class JsonPath {
public:
    JsonPath() = default;
    JsonPath(const JsonPath& parent, std::string_view key) : parent_(&parent), key_(key) {}
    JsonPath(const JsonPath& parent, std::size_t index) : parent_(&parent), index_(index), isIndex_(true) {}

    std::string ToString() const;
    // For messages: "JSON field 'skins[2].id'", or "JSON document" at the top.
    std::string Describe() const;

private:
    const JsonPath* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    bool isIndex_ = false;
};

}  // namespace Engine
