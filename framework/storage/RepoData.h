/*
 * Wraps a repository's entity, already turned into JSON text, in a record with an id and a
 * version, so that storage code can handle records without knowing the entity type.
 */
#pragma once

#include <string>
#include <tuple>

#include "engine/Json.h"
#include "framework/storage/IRepoEntity.h"

namespace Orvex::Architecture::StorageSystem {

// The persisted record of one repository.
struct RepoData {
    std::string id;
    int version = 0;
    std::string json;

    RepoData() = default;
    RepoData(std::string id, const IRepoEntity& repoEntity, int version)
        : id(std::move(id)), version(version), json(repoEntity.ToJson()) {}

    // A new entity read from `json`.
    template <class T>
    T GetEntity() const {
        return Engine::FromJson<T>(json);
    }

    // These names are the keys in the stored JSON, so changing one changes the save format.
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("id", &RepoData::id),
                               Engine::JsonField("version", &RepoData::version),
                               Engine::JsonField("json", &RepoData::json));
    }
};

}  // namespace Orvex::Architecture::StorageSystem
