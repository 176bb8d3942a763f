#include "samples/architecture/DummyRepository.h"

#include "framework/storage/Storage.h"

namespace Orvex::Samples::Architecture {

void DummyRepository::Initialize() {
    using Orvex::Architecture::StorageSystem::Storage;
    repoEntity_ = Storage::GetRepoData(id(), GetRepoDataDefault()).GetEntity<DummyRepoEntity>();
}

}  // namespace Orvex::Samples::Architecture
