#pragma once

#include "framework/Game.h"

namespace Gravlo::Architecture {

// The game's root: which scene manager exists and how the first scene comes up.
class GameGravlo final : public Orvex::Architecture::Game {
public:
    // The game's name: its window's title and, folded, its data folder's ("gravlo"). Every program
    // sets it before anything reads the data folder.
    static constexpr const char* kProductName = "Gravlo";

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
