#pragma once

#include <memory>
#include <string>

#include "engine/AudioClip.h"

namespace Gravlo::Gameplay {
class ChapterBook;
struct ChapterTheme;
}  // namespace Gravlo::Gameplay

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
// The music the game starts with: the first chapter's theme.
constexpr const char* MUSIC = "Sounds/Music";
// Each chapter's theme, "Sounds/Chapters/<number>".
constexpr const char* CHAPTER_MUSIC_FOLDER = "Sounds/Chapters";

// How long a theme plays before it repeats.
float ThemeSeconds(const Gameplay::ChapterTheme& theme);
// The theme's clip; its samples are made when first asked for.
std::shared_ptr<Engine::AudioClip> ThemeClip(const Gameplay::ChapterTheme& theme, std::string name);
}  // namespace GameplaySounds

void RegisterGameplaySounds();
// Each chapter's theme at its musicPath, and MUSIC as the first chapter's.
void RegisterChapterThemes(const Gameplay::ChapterBook& book);

}  // namespace Gravlo::Content
