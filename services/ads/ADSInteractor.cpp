/*
 * Fetches the repository, builds the network behaviour and only then publishes itself to the ADS
 * facade, whose requests are passed on to that behaviour.
 */
#include "services/ads/ADSInteractor.h"

#include "services/ads/ADS.h"
#include "services/ads/ADSBehaviorAdvora.h"

namespace Orvex::Monetization {

void ADSInteractor::Initialize() {
    adsRepository_ = GetRepository<ADSRepository>();
    behavior_ = ADSBehavior::Create<ADSBehaviorAdvora>();
    ADS::Initialize(*this);
}

void ADS::ShowRewardedVideo(ADSResultsHandler callback) {
    adsInteractor_->ShowRewardedVideo(std::move(callback));
}

}  // namespace Orvex::Monetization
