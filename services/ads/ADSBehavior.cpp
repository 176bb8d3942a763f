/*
 * Starts the coroutine a subclass supplies on the shared routine runner, moving the callback into
 * it.
 */
#include "services/ads/ADSBehavior.h"

#include "framework/Coroutines.h"

namespace Orvex::Monetization {

void ADSBehavior::ShowRewardedVideo(ADSResultsHandler callback) {
    Tools::Coroutines::StartRoutine(ShowRewardedVideoRoutine(std::move(callback)));
}

}  // namespace Orvex::Monetization
