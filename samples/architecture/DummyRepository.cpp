#include "DummyRepository.h"

namespace Orvex::Samples::Architecture {

// A stored text that cannot be read gives the default entity and is kept under a backup key.
void DummyRepository::Initialize() {
    repoEntity_ = GetStoredEntity<DummyRepoEntity>();
}

}  // namespace Orvex::Samples::Architecture
