#pragma once

#include <string>
#include <tuple>

#include "engine/Json.h"
#include "framework/storage/IRepoEntity.h"

namespace Orvex::Samples::Architecture {

// What DummyRepository keeps: one text. Its JSON is the record's "json" field, {"text":"..."}.
struct DummyRepoEntity final : public Orvex::Architecture::StorageSystem::IRepoEntity {
    static constexpr const char* kDefaultText = "Default string";

    std::string text = kDefaultText;

    // Declared before ToJson, which needs to see it.
    static auto JsonFields() { return std::make_tuple(Engine::JsonField("text", &DummyRepoEntity::text)); }
    std::string ToJson() const override { return Engine::ToJson(*this); }
};

}  // namespace Orvex::Samples::Architecture
