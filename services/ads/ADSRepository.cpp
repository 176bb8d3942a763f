/*
 * Takes the in-memory ads record from the stored entity.
 */
#include "services/ads/ADSRepository.h"

namespace Orvex::Monetization {

void ADSRepository::Initialize() {
    repoEntity_ = GetStoredEntity<ADSRepoEntity>();
}

}  // namespace Orvex::Monetization
