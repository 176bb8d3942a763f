/*
 * Pairs one skin's id with its unlocked flag and names both fields for JSON, so a lock state can
 * be written out and read back by key.
 */
#pragma once

#include <string>
#include <tuple>

#include "engine/JsonField.h"

namespace Gravlo::Skins {

// The persisted lock state of one skin.
struct SkinState {
    std::string id;
    bool isUnlocked = false;

    SkinState() = default;
    SkinState(std::string id, bool isUnlockedByDefault)
        : id(std::move(id)), isUnlocked(isUnlockedByDefault) {}

    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("id", &SkinState::id),
                               Engine::JsonField("isUnlocked", &SkinState::isUnlocked));
    }
};

}  // namespace Gravlo::Skins
