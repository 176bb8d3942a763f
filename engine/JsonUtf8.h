#pragma once

#include <cstddef>
#include <string_view>

// UTF-8 as JSON text needs it: well-formed sequences only (no overlongs, surrogates or code points
// beyond U+10FFFF).
namespace Engine::JsonUtf8 {

// The length of the well-formed sequence at the start of `text`, or 0 when there is none.
std::size_t WellFormedLength(std::string_view text);
bool IsWellFormed(std::string_view text);

}  // namespace Engine::JsonUtf8
