#pragma once

#include <cstdint>

namespace Orvex::UI {

// The UI layer an element lives on; higher layers draw above lower ones.
enum class Layer : std::int32_t { Screen = 0, Popup = 1, FX = 2 };

}  // namespace Orvex::UI
