#pragma once

namespace Gravlo::Content {

// Resource paths of the game's sound effects and music, each an Engine::AudioClip synthesised when a back
// end first plays it.
namespace GameplaySounds {
constexpr const char* CLICK = "Sounds/Click";
constexpr const char* STAR = "Sounds/Star";
constexpr const char* BREAK = "Sounds/Break";
constexpr const char* DEATH = "Sounds/Death";
constexpr const char* WIN = "Sounds/Win";
constexpr const char* DEFEAT = "Sounds/Defeat";
constexpr const char* NEW_SKIN = "Sounds/NewSkin";
constexpr const char* MUSIC = "Sounds/Music";
}  // namespace GameplaySounds

void RegisterGameplaySounds();

}  // namespace Gravlo::Content
