#pragma once

#include "framework/Game.h"

namespace Orvex::Samples::Architecture {

// The sample's game root: it decides which scene manager exists and how the first scene comes up
// (behind the loading screen, which it hides once the game is initialised).
class GameExample final : public Orvex::Architecture::Game {
public:
    // Launches the game once per process; later calls do nothing.
    static void Run();

protected:
    std::unique_ptr<Orvex::Architecture::SceneManagerBase> CreateSceneManager() override;
    void LoadFirstScene(Orvex::Architecture::SceneLoadedCallback callback) override;

private:
    static void OnGameInitialized();
};

}  // namespace Orvex::Samples::Architecture
