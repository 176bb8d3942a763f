/*
 * Gives the skin tests a way to start the game and short accessors to the objects they check. A
 * test may first make a ContentCopy and rewrite skin files in it, then passes its folder to
 * StartMainScene, which registers the content, loads the scene and ticks until the game is
 * initialized. The accessors look their object up on each call and dereference it unchecked, so
 * they may be used only after a successful start.
 */
#pragma once

// The real main scene brought up headless for the skin tests, from the shipped content or from a copy
// of it whose skin files a test rewrote.

#include <filesystem>
#include <fstream>
#include <string>

#include "content/Content.h"
#include "engine/Node.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "framework/Game.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/architecture/SceneManagerGravlo.h"
#include "game/gameplay/BallObject.h"
#include "game/skins/PlayerSkinCollectingInteractor.h"
#include "game/skins/PlayerSkinCollectingRepository.h"
#include "game/skins/SkinObject.h"
#include "game/skins/SkinsInteractor.h"
#include "game/skins/SkinsRepository.h"

namespace Testing {

// A copy of the shipped content in a fresh temporary folder, removed with the object.
class ContentCopy {
public:
    // The process id keeps test programs running side by side apart, and the counter separates
    // copies within one process. Ids get reused, so a folder left by an earlier run is removed
    // before copying.
    ContentCopy() {
        static int counter = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("gravlo-skins-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(folder_);
        std::filesystem::copy(Gravlo::Content::DefaultContentFolder(), folder_,
                              std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() { std::filesystem::remove_all(folder_); }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    void WriteSkinFile(const std::string& name, const std::string& text) const {
        // Replaces the file's whole content. The temporary stream closes at the end of the
        // statement, so the text is on disk before the next line runs.
        std::ofstream(folder_ / "data" / "skins" / name) << text;
    }

private:
    std::filesystem::path folder_;
};

inline bool StartMainScene(const std::filesystem::path& folder = Gravlo::Content::DefaultContentFolder()) {
    Gravlo::Content::RegisterAll(folder);
    Engine::SceneLoader::Load(Gravlo::Architecture::SceneConfigGravlo::kSceneName);
    // Initialization takes several frames, so the loop gives it up to 120 ticks, two seconds of
    // game time, and stops at the first one that finds the game ready. Running out returns false,
    // which callers assert on.
    for (int frame = 0; frame < 120; ++frame) {
        Engine::Runtime::Tick(1.0f / 60);
        if (Orvex::Architecture::Game::state() == Orvex::Architecture::State::Initialized) return true;
    }
    return false;
}

inline Gravlo::Skins::SkinsInteractor& Skins() {
    return *Orvex::Architecture::Game::GetInteractor<Gravlo::Skins::SkinsInteractor>();
}
inline Gravlo::Skins::SkinsRepository& SkinsRepo() {
    return *Orvex::Architecture::Game::GetRepository<Gravlo::Skins::SkinsRepository>();
}
inline Gravlo::Skins::PlayerSkinCollectingInteractor& Collecting() {
    return *Orvex::Architecture::Game::GetInteractor<Gravlo::Skins::PlayerSkinCollectingInteractor>();
}
inline Gravlo::Skins::PlayerSkinCollectingRepository& CollectingRepo() {
    return *Orvex::Architecture::Game::GetRepository<Gravlo::Skins::PlayerSkinCollectingRepository>();
}

inline Engine::Node& BallSkinContainer() {
    auto* manager = Orvex::Architecture::Game::GetSceneManager<Gravlo::Architecture::SceneManagerGravlo>();
    return *manager->sceneController->GetBallObject()->skinContainer;
}

// Names of the skin models under the ball that are still alive and not queued for destruction.
inline std::vector<std::string> ModelsOnBall() {
    std::vector<std::string> names;
    Engine::Node& container = BallSkinContainer();
    // Children without a SkinObject are passed over, and the names come out in child order.
    for (std::size_t i = 0; i < container.childCount(); ++i)
        if (container.child(i).GetComponent<Gravlo::Skins::SkinObject>())
            names.push_back(container.child(i).name());
    return names;
}

}  // namespace Testing
