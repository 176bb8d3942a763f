/*
 * Turns the framework's start-up into text lines whose order and frame a test can compare. The
 * repositories and interactors write to Trace from their hooks, and RecordingSceneConfig hands two
 * of each to the framework. Since the scene configuration creates these instances during start-up,
 * tests steer them beforehand through static members. Those statics and the trace outlive a test,
 * so ResetRecording has to be called before the next recording.
 */
#pragma once

// Repositories, interactors and a scene configuration that record their hooks in one trace, for
// tests of the framework's start-up chain.

#include <functional>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Time.h"
#include "framework/Interactor.h"
#include "framework/Repository.h"
#include "framework/SceneConfigBase.h"
#include "framework/storage/IRepoEntity.h"
#include "framework/storage/RepoData.h"

namespace Testing {

struct Trace {
    // The function-local static gives every source file that includes this header the same vector,
    // built on first use.
    static std::vector<std::string>& lines() {
        static std::vector<std::string> trace;
        return trace;
    }
    static void Add(const std::string& line) {
        // A hook of the first repository that runs on frame 0 gives "REPO_1 OnCreate @0".
        lines().push_back(line + " @" + std::to_string(Engine::Time::frameCount()));
    }
};

struct TextEntity : Orvex::Architecture::StorageSystem::IRepoEntity {
    std::string text = "default";
    static auto JsonFields() { return std::make_tuple(Engine::JsonField("text", &TextEntity::text)); }
    std::string ToJson() const override { return Engine::ToJson(*this); }
};

// `Tag` tells the instances apart in the trace and gives each its own type and id.
template <int Tag>
class RecordingRepository : public Orvex::Architecture::Repository {
public:
    // Each Tag has its own copy, so setting it for RepoA leaves RepoB alone. It runs after the
    // OnCreate line is added, so whatever it records follows that line.
    static inline std::function<void()> onCreate;
    std::string id() const override { return "REPO_" + std::to_string(Tag); }
    void OnCreate() override {
        Trace::Add(id() + " OnCreate");
        if (onCreate) onCreate();
    }
    Orvex::Architecture::StorageSystem::RepoData GetRepoData() const override {
        return {id(), entity, version()};
    }
    Orvex::Architecture::StorageSystem::RepoData GetRepoDataDefault() const override {
        // A new entity is built here, so the default text stays "default" whatever the
        // repository's own entity now holds.
        return {id(), TextEntity{}, version()};
    }
    TextEntity entity;

protected:
    void Initialize() override { Trace::Add(id() + " Initialize"); }
    void OnInitialized() override { Trace::Add(id() + " OnInitialized"); }
    void OnStart() override { Trace::Add(id() + " OnStart"); }
};

template <int Tag>
class RecordingInteractor : public Orvex::Architecture::Interactor {
public:
    static inline std::function<void()> onCreate;
    static inline int initializeFrames = 0;  // frames its initialisation routine waits
    std::string name() const { return "INTERACTOR_" + std::to_string(Tag); }
    void OnCreate() override {
        Trace::Add(name() + " OnCreate");
        if (onCreate) onCreate();
    }

protected:
    void Initialize() override { Trace::Add(name() + " Initialize"); }
    Engine::Routine InitializeRoutine() override {
        // At 0 the routine ends without waiting; at 2 it waits for the next frame twice. It
        // records nothing itself, so the delay shows only in the frame numbers of later lines.
        for (int i = 0; i < initializeFrames; ++i) co_await Engine::NextFrame{};
    }
    void OnInitialized() override { Trace::Add(name() + " OnInitialized"); }
    void OnStart() override { Trace::Add(name() + " OnStart"); }
};

using RepoA = RecordingRepository<1>;
using RepoB = RecordingRepository<2>;
using InteractorA = RecordingInteractor<1>;
using InteractorB = RecordingInteractor<2>;

// Two repositories and two interactors, no UI controller.
class RecordingSceneConfig : public Orvex::Architecture::SceneConfigBase {
public:
    explicit RecordingSceneConfig(std::string name = "TestScene") : SceneConfigBase(std::move(name)) {}
    Orvex::Architecture::TypeMap<Orvex::Architecture::IRepository> CreateAllRepositories() override {
        Orvex::Architecture::TypeMap<Orvex::Architecture::IRepository> map;
        CreateRepository<RepoA>(map);
        CreateRepository<RepoB>(map);
        return map;
    }
    Orvex::Architecture::TypeMap<Orvex::Architecture::IInteractor> CreateAllInteractors() override {
        Orvex::Architecture::TypeMap<Orvex::Architecture::IInteractor> map;
        CreateInteractor<InteractorA>(map);
        CreateInteractor<InteractorB>(map);
        return map;
    }
    Orvex::UI::IUIController* CreateUIController() override { return nullptr; }
};

// Covers tags 1 and 2 only; a test that uses another tag must clear that type's statics itself.
// Entities belong to their repository instances and are not touched.
inline void ResetRecording() {
    Trace::lines().clear();
    RepoA::onCreate = RepoB::onCreate = nullptr;
    InteractorA::onCreate = InteractorB::onCreate = nullptr;
    InteractorA::initializeFrames = InteractorB::initializeFrames = 0;
}

}  // namespace Testing
