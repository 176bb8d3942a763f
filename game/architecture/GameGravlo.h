#pragma once

#include "framework/Game.h"

namespace Gravlo::Architecture {

// The game's root: which scene manager exists and how the first scene comes up.
class GameGravlo final : public Orvex::Architecture::Game {
public:
    // Launches the game once per process; later calls do nothing.
    static void Run();

protected:
    std::unique_ptr<Orvex::Architecture::SceneManagerBase> CreateSceneManager() override;
    void LoadFirstScene(Orvex::Architecture::SceneLoadedCallback callback) override;

private:
    static bool CreateSingleton();
    static void OnGameInitialized();
};

}  // namespace Gravlo::Architecture
