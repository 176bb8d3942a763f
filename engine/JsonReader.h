#pragma once

#include <cstddef>
#include <string_view>

#include "engine/JsonValue.h"

namespace Engine::JsonReader {

// Far deeper than any record, and shallow enough that walking or freeing the tree never runs out of
// stack (the browser build has little).
inline constexpr std::size_t kMaxDepth = 128;

// Parses a whole JSON text. A syntax error is a JsonError saying line and column; a number beyond
// double range, or an array or object nested deeper than kMaxDepth, one naming the path to it.
JsonValue Parse(std::string_view text);

}  // namespace Engine::JsonReader
