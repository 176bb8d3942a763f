#include "engine/JsonReader.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/JsonError.h"
#include "engine/JsonPath.h"

namespace Engine::JsonReader {

namespace {

// nlohmann's parser works without recursion and hands each token here; the tree grows through an
// explicit stack of the arrays and objects still open.
class TreeBuilder {
public:
    using Json = nlohmann::json;

    bool null() { return Add(JsonValue()); }
    bool boolean(bool value) { return Add(JsonValue(value)); }
    bool number_integer(Json::number_integer_t value) { return Add(JsonValue(std::int64_t{value})); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(JsonValue(std::uint64_t{value})); }
    bool number_float(Json::number_float_t value, const std::string&) { return Add(JsonValue(value)); }
    bool string(std::string& value) { return Add(JsonValue(std::move(value))); }
    bool key(std::string& key) {
        key_ = std::move(key);
        return true;
    }
    bool start_object(std::size_t) { return Open(JsonValue::EmptyObject()); }
    bool start_array(std::size_t) { return Open(JsonValue::EmptyArray()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // Only binary formats have these values; a JSON text never does.
    bool binary(Json::binary_t&) { throw JsonError("Invalid JSON: binary value"); }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& error) {
        if (error.id == kNumberOverflow) throw JsonError(Where() + ": " + token + " is out of range");
        // nlohmann's text already says line and column; drop its "[json.exception...] " tag.
        std::string message = error.what();
        if (const auto tagEnd = message.find("] ");
            message.starts_with("[json.") && tagEnd != std::string::npos) {
            message.erase(0, tagEnd + 2);
        }
        throw JsonError("Invalid JSON: " + message);
    }

    JsonValue TakeRoot() { return std::move(root_); }

private:
    static constexpr int kNumberOverflow = 406;

    JsonValue& Place(JsonValue value) {
        if (open_.empty()) return root_ = std::move(value);
        JsonValue& parent = *open_.back();
        if (parent.type() == JsonValue::Type::Array) return parent.Append(std::move(value));
        return parent.Add(std::move(key_), std::move(value));
    }
    bool Add(JsonValue value) {
        Place(std::move(value));
        return true;
    }
    bool Open(JsonValue container) {
        if (open_.size() == kMaxDepth) {
            throw JsonError(Where() + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        open_.push_back(&Place(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    // Names the value about to be placed.
    std::string Where() const {
        std::vector<JsonPath> chain;  // reserved, so each link's parent stays where it is
        chain.reserve(open_.size() + 1);
        chain.emplace_back();
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const JsonValue& container = *open_[i];
            const bool innermost = i + 1 == open_.size();
            if (container.type() == JsonValue::Type::Array) {
                const std::size_t size = container.elements().size();
                chain.emplace_back(chain.back(), innermost ? size : size - 1);
            } else {
                chain.emplace_back(chain.back(), innermost ? std::string_view(key_)
                                                           : std::string_view(container.keys().back()));
            }
        }
        return chain.back().Describe();
    }

    JsonValue root_;
    std::vector<JsonValue*> open_;
    // The key of the member whose value comes next.
    std::string key_;
};

}  // namespace

JsonValue Parse(std::string_view text) {
    TreeBuilder builder;
    nlohmann::json::sax_parse(text, &builder);
    return builder.TakeRoot();
}

}  // namespace Engine::JsonReader
