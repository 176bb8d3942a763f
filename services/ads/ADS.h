#pragma once

#include "engine/ResetHook.h"
#include "engine/Runtime.h"
#include "services/ads/ADSResultsHandler.h"

namespace Orvex::Monetization {

class ADSInteractor;

// The ad service as the UI reaches it; usable once the ads interactor has initialised.
class ADS {
public:
    static void Initialize(ADSInteractor& adsInteractor) { adsInteractor_ = &adsInteractor; }
    static void ShowRewardedVideo(ADSResultsHandler callback);

private:
    static inline ADSInteractor* adsInteractor_ = nullptr;
    static inline const Engine::ResetHook resetHook_{[] { adsInteractor_ = nullptr; }};
};

}  // namespace Orvex::Monetization
