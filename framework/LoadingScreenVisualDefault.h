#pragma once

#include "framework/LoadingScreenVisualBase.h"

namespace Orvex::Core::Loadging {

// Sits on the root of the loading-screen template; showing and hiding are immediate.
class LoadingScreenVisualDefault final : public LoadingScreenVisualBase {};

}  // namespace Orvex::Core::Loadging
