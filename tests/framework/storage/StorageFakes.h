/*
 * Supplies entities, repositories and a scene configuration that let the store be driven without
 * the game's own. During a load pass the store asks a repository for its default record, which
 * also logs the frame; initialization then replaces the entity with the stored one, and
 * GetRepoData hands out the current entity as a record. The load has to finish before
 * initialization starts. The request log is shared by the whole process and has to be cleared
 * between tests.
 */
#pragma once

// Small repositories and a scene over them for the save store tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Time.h"
#include "framework/Repository.h"
#include "framework/Scene.h"
#include "framework/SceneConfigBase.h"
#include "framework/storage/IRepoEntity.h"
#include "framework/storage/RepoData.h"
#include "framework/storage/Storage.h"

namespace StorageTesting {

using Orvex::Architecture::StorageSystem::RepoData;
using Orvex::Architecture::StorageSystem::Storage;

struct AdsEntity : Orvex::Architecture::StorageSystem::IRepoEntity {
    // The member initializer doubles as the default record's content, because GetRepoDataDefault
    // builds a fresh Entity{}.
    bool isADSEnabled = true;
    static auto JsonFields() {
        // The quoted name is the key inside the stored JSON, so changing it would stop existing
        // records from matching the field.
        return std::make_tuple(Engine::JsonField("isADSEnabled", &AdsEntity::isADSEnabled));
    }
    std::string ToJson() const override { return Engine::ToJson(*this); }
};

struct NoteEntity : Orvex::Architecture::StorageSystem::IRepoEntity {
    std::string note = "default note";
    int count = 0;
    static auto JsonFields() {
        // The order here is the order in the JSON text, which a test compares literally:
        // {"note":"default note","count":2}.
        return std::make_tuple(Engine::JsonField("note", &NoteEntity::note),
                               Engine::JsonField("count", &NoteEntity::count));
    }
    std::string ToJson() const override { return Engine::ToJson(*this); }
};

// Frames in which the load pass asked each repository for its default record.
inline std::vector<std::pair<std::string, std::uint64_t>>& defaultRequests() {
    // A static local of an inline function is one object across all source files that include this
    // header, so the fakes and the tests see the same list.
    static std::vector<std::pair<std::string, std::uint64_t>> requests;
    return requests;
}

// A repository as the game writes one: it reads its record from the store when it initialises.
template <class Entity>
class FakeRepository : public Orvex::Architecture::Repository {
public:
    RepoData GetRepoData() const override { return {id(), entity, version()}; }
    RepoData GetRepoDataDefault() const override {
        // Logs through the static list, which is why a const method can do it. The order and
        // frames of these entries show how the load pass moves.
        defaultRequests().emplace_back(id(), Engine::Time::frameCount());
        // Uses a new Entity{} instead of the member, so the default does not depend on what the
        // repository currently holds.
        return {id(), Entity{}, version()};
    }
    Entity entity;

protected:
    // Replaces the entity as a whole; values a test sets before initialization are lost.
    void Initialize() override { entity = this->template GetStoredEntity<Entity>(); }
};

struct AdsRepository : FakeRepository<AdsEntity> {
    // The id serves both as the record's id and as its key in the key-value store.
    std::string id() const override { return "ADS_REPO"; }
};
struct StageRepository : FakeRepository<NoteEntity> {
    std::string id() const override { return "STAGE_REPOSITORY"; }
};
struct SkinsRepository : FakeRepository<NoteEntity> {
    std::string id() const override { return "SKINS_REPOSITORY"; }
};

class FakeSceneConfig : public Orvex::Architecture::SceneConfigBase {
public:
    FakeSceneConfig() : SceneConfigBase("StorageTestScene") {}
    Orvex::Architecture::TypeMap<Orvex::Architecture::IRepository> CreateAllRepositories() override {
        Orvex::Architecture::TypeMap<Orvex::Architecture::IRepository> map;
        // Creation order is also the order in which the load pass reads the records, one frame
        // apart: stage, skins, ads. The frame test depends on it.
        CreateRepository<StageRepository>(map);
        CreateRepository<SkinsRepository>(map);
        CreateRepository<AdsRepository>(map);
        return map;
    }
    Orvex::Architecture::TypeMap<Orvex::Architecture::IInteractor> CreateAllInteractors() override {
        return {};
    }
    Orvex::UI::IUIController* CreateUIController() override { return nullptr; }
};

// A framework scene with the three fake repositories, created but not loaded.
struct FakeScene {
    // Declared before the scene because members are initialized in declaration order and the scene
    // is built from it.
    FakeSceneConfig config;
    Orvex::Architecture::Scene scene{config};
    FakeScene() { scene.CreateInstances(); }

    template <class T>
    T& repository() {
        return *scene.GetRepository<T>();
    }
};

}  // namespace StorageTesting
