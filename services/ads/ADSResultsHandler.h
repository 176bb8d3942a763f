#pragma once

#include <functional>
#include <string>

namespace Orvex::Monetization {

// The answer to a rewarded-video request; `error` is empty on success.
using ADSResultsHandler = std::function<void(bool success, const std::string& error)>;

}  // namespace Orvex::Monetization
