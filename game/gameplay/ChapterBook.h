#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/Ref.h"
#include "engine/render/Color.h"

namespace Gravlo::Gameplay {

class StageObject;

// What is drawn slowly behind a chapter's stages.
enum class ChapterMotif { Stars, Bubbles, Sparks, Snow, Leaves, Rain, Dust, Clouds, Fireflies, Aurora };

// Each motif by the name chapters.json gives it.
inline constexpr std::array<std::pair<const char*, ChapterMotif>, 10> kChapterMotifs = {{
    {"stars", ChapterMotif::Stars},
    {"bubbles", ChapterMotif::Bubbles},
    {"sparks", ChapterMotif::Sparks},
    {"snow", ChapterMotif::Snow},
    {"leaves", ChapterMotif::Leaves},
    {"rain", ChapterMotif::Rain},
    {"dust", ChapterMotif::Dust},
    {"clouds", ChapterMotif::Clouds},
    {"fireflies", ChapterMotif::Fireflies},
    {"aurora", ChapterMotif::Aurora},
}};

// The voices a theme's melody and arpeggio may take.
inline constexpr std::array<const char*, 6> kChapterVoices = {"soft",  "bell",  "marimba",
                                                              "pulse", "pluck", "organ"};

// The recipe of a chapter's music: a progression of chords, bar by bar, in a scale over a root.
struct ChapterTheme {
    float bpm = 90;
    int rootNote = 48;             // MIDI note of the bass's tonic (48 is C3)
    std::vector<int> scale;        // semitones above the root, ascending, starting at 0
    std::vector<int> progression;  // scale degree of each bar's chord, 0-based
    int phrases = 4;               // each phrase plays the whole progression once
    std::string voice = "soft";    // one of kChapterVoices
};

// A run of consecutive stages with its own place: sky, motif, accents and music.
struct Chapter {
    int number = 1;
    std::string name;
    int firstStage = 1;  // stage indices, both ends included
    int lastStage = 1;
    Engine::Render::Color skyTop, skyBottom;
    Engine::Render::Color deepTop, deepBottom;  // where the sky drifts as the ball sinks
    ChapterMotif motif = ChapterMotif::Stars;
    Engine::Render::Color motifColor;
    Engine::Render::Color way;     // the ball's way, a safe light
    Engine::Render::Color accent;  // the chapter's UI accent
    ChapterTheme theme;
    std::string musicPath;  // the theme's AudioClip resource

    bool Holds(int stageIndex) const { return stageIndex >= firstStage && stageIndex <= lastStage; }
};

// The chapters, in order, as content registered them.
class ChapterBook final : public Engine::Asset {
public:
    static constexpr const char* PATH = "Chapters";

    explicit ChapterBook(std::vector<Chapter> chapters) : chapters_(std::move(chapters)) {}
    const std::vector<Chapter>& chapters() const { return chapters_; }
    // Null for a stage no chapter holds (a generated one).
    const Chapter* ForStage(int stageIndex) const;

    // The registered book; null when content registered none.
    static std::shared_ptr<const ChapterBook> Registered();
    // The chapter of the stage built in the active scene; null without one. `seen` keeps the stage
    // found last, so a caller that asks every frame walks the scene only once that stage has gone or
    // been switched off (a replay, the daily stage or the next one built in its place).
    static const Chapter* OfSceneStage(const ChapterBook& book, Engine::Ref<const StageObject>& seen);

private:
    std::vector<Chapter> chapters_;
};

}  // namespace Gravlo::Gameplay
