#pragma once

#include <memory>

#include "framework/Interactor.h"
#include "services/ads/ADSBehavior.h"
#include "services/ads/ADSRepository.h"
#include "services/ads/ADSResultsHandler.h"

namespace Orvex::Monetization {

// Owns the ad service of the scene and hands itself to the ADS facade.
class ADSInteractor final : public Architecture::Interactor {
public:
    void ShowRewardedVideo(ADSResultsHandler callback) { behavior_->ShowRewardedVideo(std::move(callback)); }

protected:
    void Initialize() override;

    std::unique_ptr<ADSBehavior> behavior_;
    ADSRepository* adsRepository_ = nullptr;
};

}  // namespace Orvex::Monetization
