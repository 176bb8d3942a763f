/*
 * Brings the framework up through LoadTestScene, which loads an engine scene whose builder adds a
 * TestGameManager. Its launch hook calls TestGame::Launch, and the game creates a TestSceneManager
 * and initialises the scene already loaded instead of loading another. The application and scene
 * hooks add their lines to Trace, in sequence with those of the repositories and interactors.
 */
#pragma once

// A game root over the recording scene configuration, launched the way a game is: a game-manager
// component in an engine scene named like the configuration.

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "framework/Game.h"
#include "framework/GameManager.h"
#include "framework/SceneManagerBase.h"
#include "framework/storage/StorageKeyTexts.h"
#include "support/framework/RecordingServices.h"

namespace Testing {

class TestSceneManager : public Orvex::Architecture::SceneManagerBase {
public:
    static inline int hookCalls = 0;
    using SceneManagerBase::LoadAndInitializeScene;

protected:
    // The configuration keeps its default name, "TestScene", the same name LoadTestScene registers
    // the engine scene under.
    void InitializeSceneConfigs() override { RegisterSceneConfig(std::make_unique<RecordingSceneConfig>()); }
    void OnSceneInitialized() override {
        ++hookCalls;
        Trace::Add("OnSceneInitialized");
    }
};

class TestGame : public Orvex::Architecture::Game {
public:
    static void Launch() {
        // A second launch leaves the running game as it is.
        if (instance()) return;
        // The instance is set before Initialize so that code reached from there can already find
        // the game through instance().
        SetInstance(std::make_unique<TestGame>());
        instance()->Initialize();
    }

protected:
    std::unique_ptr<Orvex::Architecture::SceneManagerBase> CreateSceneManager() override {
        return Orvex::Architecture::SceneManagerBase::Create<TestSceneManager>();
    }
    void LoadFirstScene(Orvex::Architecture::SceneLoadedCallback callback) override {
        sceneManager()->InitializeCurrentScene(std::move(callback));
    }
};

class TestGameManager : public Orvex::Architecture::GameManager {
protected:
    void OnGameLaunched() override { TestGame::Launch(); }
    void OnApplicationPaused() override { Trace::Add("hook paused"); }
    void OnApplicationUnfocused() override { Trace::Add("hook unfocused"); }
    void OnApplicationQuitted() override { Trace::Add("hook quitted"); }
};

// Loads an engine scene "TestScene" holding the test game manager.
inline TestGameManager& LoadTestScene() {
    // Only the counter is reset here; the trace keeps its earlier lines until ResetRecording is
    // called.
    TestSceneManager::hookCalls = 0;
    Orvex::Architecture::StorageSystem::StorageKeyTexts::UseFile(GRAVLO_SOURCE_DIR
                                                                 "/content/data/storage.json");
    TestGameManager* manager = nullptr;
    Engine::SceneLoader::Register("TestScene", [&](Engine::Scene& scene) {
        manager = &scene.CreateRoot("[GAME MANAGER]").AddComponent<TestGameManager>();
    });
    // The builder must have run by the time Load returns, since manager is null until then and is
    // dereferenced next.
    Engine::SceneLoader::Load("TestScene");
    return *manager;
}

}  // namespace Testing
