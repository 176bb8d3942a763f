#pragma once

#include "engine/Json.h"
#include "framework/storage/IRepoEntity.h"

namespace Orvex::Monetization {

// The persisted ads record; the flag is kept for the store, nothing switches it yet.
struct ADSRepoEntity final : Architecture::StorageSystem::IRepoEntity {
    bool isADSEnabled = true;

    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("isADSEnabled", &ADSRepoEntity::isADSEnabled));
    }
    std::string ToJson() const override { return Engine::ToJson(*this); }
};

}  // namespace Orvex::Monetization
