#include "services/ads/ADSRepository.h"

#include "framework/storage/Storage.h"

namespace Orvex::Monetization {

void ADSRepository::Initialize() {
    repoEntity_ = Architecture::StorageSystem::Storage::GetRepoData(id(), GetRepoDataDefault())
                      .GetEntity<ADSRepoEntity>();
}

}  // namespace Orvex::Monetization
