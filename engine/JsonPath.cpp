/*
 * Builds the text of a path from the root down: the recursion asks the parent first, then adds
 * this link's index or key, with a dot only after earlier text.
 */
#include "engine/JsonPath.h"

namespace Engine {

std::string JsonPath::ToString() const {
    if (!parent_) return {};
    std::string text = parent_->ToString();
    if (isIndex_) return text + "[" + std::to_string(index_) + "]";
    if (!text.empty()) text += '.';
    return text.append(key_);
}

std::string JsonPath::Describe() const {
    const std::string text = ToString();
    return text.empty() ? "JSON document" : "JSON field '" + text + "'";
}

}  // namespace Engine
