/*
 * Turns chapters.json into the chapter book and the music themes the game loads. The JSON layer
 * fills plain records, ReadChapters checks and converts them one by one into Chapter values, and
 * CheckStageRuns then compares the whole list with the stage catalogue. A failed check throws a
 * DataFileError carrying the field's path in the JSON. Registration begins only after the whole
 * list has passed, and the stages must be registered beforehand because the last stage index comes
 * from their catalogue.
 */
#include "content/chapters/ChapterContent.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/DataFile.h"
#include "content/gameplay/GameplaySounds.h"
#include "content/stages/StageCatalogue.h"
#include "content/ui/UIPalette.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "game/gameplay/ChapterBook.h"
#include "game/render/WorldPalette.h"

namespace Gravlo::Content {

namespace {

using Engine::Render::Color;
using Gameplay::Chapter;
using Gameplay::ChapterMotif;

// The file as designers write it.
struct SkyRecord {
    std::string top, bottom, deepTop, deepBottom;
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("top", &SkyRecord::top),
                               Engine::JsonField("bottom", &SkyRecord::bottom),
                               Engine::JsonField("deepTop", &SkyRecord::deepTop),
                               Engine::JsonField("deepBottom", &SkyRecord::deepBottom));
    }
};

struct MotifRecord {
    std::string kind, color;
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("kind", &MotifRecord::kind),
                               Engine::JsonField("color", &MotifRecord::color));
    }
};

struct MusicRecord {
    float bpm = 90;
    // A MIDI note number: ThemeWriter takes 69 as 440 Hz, so 48 is the C near 131 Hz, and the bass
    // plays an octave below that.
    int root = 48;
    std::string scale = "major";
    // Scale degrees counted from 0, one chord per bar: in major, 0 is the chord on the root and 4
    // the one on the fifth. ThemeOf wants 2 to 8 of them, so the empty default does not pass.
    std::vector<int> progression;
    // Passes through the progression before the theme loops, so it multiplies the length that
    // ThemeOf limits.
    int phrases = 4;
    std::string voice = "soft";
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("bpm", &MusicRecord::bpm, 60.0f, 160.0f),
                               Engine::JsonField("root", &MusicRecord::root, 36, 60),
                               Engine::JsonField("scale", &MusicRecord::scale),
                               Engine::JsonField("progression", &MusicRecord::progression),
                               Engine::JsonField("phrases", &MusicRecord::phrases, 1, 8),
                               Engine::JsonField("voice", &MusicRecord::voice));
    }
};

struct ChapterRecord {
    std::string name;
    // Both ends are inclusive and count from 1. The zero defaults do not pass CheckStageRuns,
    // which expects the first chapter to begin at stage 1.
    int firstStage = 0, lastStage = 0;
    SkyRecord sky;
    MotifRecord motif;
    std::string way, accent;
    MusicRecord music;
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("name", &ChapterRecord::name),
                               Engine::JsonField("firstStage", &ChapterRecord::firstStage),
                               Engine::JsonField("lastStage", &ChapterRecord::lastStage),
                               Engine::JsonField("sky", &ChapterRecord::sky),
                               Engine::JsonField("motif", &ChapterRecord::motif),
                               Engine::JsonField("way", &ChapterRecord::way),
                               Engine::JsonField("accent", &ChapterRecord::accent),
                               Engine::JsonField("music", &ChapterRecord::music));
    }
};

struct BookRecord {
    std::vector<ChapterRecord> chapters;
    static auto JsonFields() { return std::make_tuple(Engine::JsonField("chapters", &BookRecord::chapters)); }
};

// Lengths the theme may have: long enough not to be heard as a loop, short enough to make quickly.
constexpr float kShortestTheme = 20, kLongestTheme = 90;

// Reads a "#RRGGBB" colour that may be used for safe scenery: never one that reads as a hazard.
Color SafeColor(const std::filesystem::path& file, const std::string& field, const std::string& text) {
    unsigned rgb = 0;
    // Catches a stray character after the digits: "#12G456" fills both rgb and rest, so sscanf
    // returns 2 and the text is refused, while "#5B7CFF" returns 1. The length test is still
    // needed, since "#FFF" would also scan as one number.
    char rest = 0;
    if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%6x%c", &rgb, &rest) != 1)
        throw DataFileError(file, field + ": \"" + text + "\" is not a colour like \"#5B7CFF\"");
    const Color color = Color::FromRgb(rgb);
    if (Render::WorldPalette::InHazardFamily(color))
        throw DataFileError(file, field + ": \"" + text + "\" reads as a hazard's coral; scenery never may");
    return color;
}

// "a, b, c": the names a field may take, for its error.
template <class Names>
std::string Listed(const Names& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// Names are gathered as the search passes them, so by the time the throw is reached the list holds
// every motif and the message can offer them all. The match is exact, case included.
ChapterMotif MotifOf(const std::filesystem::path& file, const std::string& field, const std::string& text) {
    std::vector<std::string> names;
    for (const auto& [name, motif] : Gameplay::kChapterMotifs) {
        if (text == name) return motif;
        names.emplace_back(name);
    }
    throw DataFileError(file, field + ": \"" + text + "\" is not a motif (" + Listed(names) + ")");
}

std::vector<int> ScaleOf(const std::filesystem::path& file, const std::string& field,
                         const std::string& text) {
    // Each scale is a rising list of semitone offsets from the root, within one octave.
    // ThemeWriter adds 12 for each octave a degree climbs past the end: in major, with 7 notes,
    // degree 9 wraps to index 2 and gives 4 + 12 = 16 semitones.
    static const std::pair<const char*, std::vector<int>> kScales[] = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},         {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},        {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},        {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"harmonicMinor", {0, 2, 3, 5, 7, 8, 11}}, {"pentatonic", {0, 2, 4, 7, 9}},
        {"minorPentatonic", {0, 3, 5, 7, 10}}};
    std::vector<std::string> names;
    for (const auto& [name, scale] : kScales) {
        if (text == name) return scale;
        names.emplace_back(name);
    }
    throw DataFileError(file, field + ": \"" + text + "\" is not a scale (" + Listed(names) + ")");
}

// The order matters: the scale is resolved before the progression is compared with its size, and
// the length is worked out only once tempo, phrases and progression are all in the theme.
Gameplay::ChapterTheme ThemeOf(const std::filesystem::path& file, const std::string& at,
                               const MusicRecord& music) {
    Gameplay::ChapterTheme theme;
    theme.bpm = music.bpm;
    theme.rootNote = music.root;
    theme.scale = ScaleOf(file, at + ".scale", music.scale);
    theme.phrases = music.phrases;
    // ThemeWriter plays a voice it does not know as a plain sine, so a misspelt name would be
    // heard as the wrong sound, not reported, if it were not refused here.
    const std::vector<std::string> voices(Gameplay::kChapterVoices.begin(), Gameplay::kChapterVoices.end());
    if (std::find(voices.begin(), voices.end(), music.voice) == voices.end())
        throw DataFileError(file,
                            at + ".voice: \"" + music.voice + "\" is not a voice (" + Listed(voices) + ")");
    theme.voice = music.voice;
    if (music.progression.size() < 2 || music.progression.size() > 8)
        throw DataFileError(file, at + ".progression: needs 2 to 8 chords, one per bar");
    // The limit depends on the chosen scale: degree 5 passes in major, which has 7 notes, but not
    // in pentatonic, which has 5. Changing only a chapter's scale can therefore make its
    // progression fail.
    for (std::size_t i = 0; i < music.progression.size(); ++i)
        if (music.progression[i] < 0 || music.progression[i] >= static_cast<int>(theme.scale.size()))
            throw DataFileError(file, at + ".progression[" + std::to_string(i) +
                                          "]: " + std::to_string(music.progression[i]) +
                                          " is not a degree of the scale (0 to " +
                                          std::to_string(theme.scale.size() - 1) + ")");
    theme.progression = music.progression;
    // Four phrases of 4 chords at 90 bpm make 64 beats, about 42.7 s, which passes. Eight phrases
    // of 8 chords at the same tempo last about 170.7 s and are refused.
    const float seconds = GameplaySounds::ThemeSeconds(theme);
    if (seconds < kShortestTheme || seconds > kLongestTheme) {
        char text[96];
        std::snprintf(text, sizeof text, ": the theme lasts %.1f s; keep it between %g and %g s", seconds,
                      static_cast<double>(kShortestTheme), static_cast<double>(kLongestTheme));
        throw DataFileError(file, at + text);
    }
    return theme;
}

// Every stage in exactly one chapter: the runs follow each other from stage 1 and reach the last stage.
// Chapters past it wait for the stages to come.
void CheckStageRuns(const std::filesystem::path& file, const std::vector<Chapter>& chapters, int lastStage) {
    // The stage the coming chapter must begin with. For chapters holding 1 to 10 and 11 to 25 it
    // goes 1, 11, 26. A second chapter starting at 12 would leave stage 11 out, and one starting
    // at 10 would hold stage 10 twice.
    int next = 1;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const std::string at = "chapters[" + std::to_string(i) + "]";
        if (chapters[i].firstStage != next)
            throw DataFileError(file, at + ".firstStage: " + std::to_string(chapters[i].firstStage) +
                                          " should be " + std::to_string(next) +
                                          ", so every stage is in exactly one chapter");
        // A chapter of a single stage is allowed. Without this check a run from 11 to 5 would set
        // next back to 6, and later chapters could claim stages already taken.
        if (chapters[i].lastStage < chapters[i].firstStage)
            throw DataFileError(file, at + ".lastStage: " + std::to_string(chapters[i].lastStage) +
                                          " is before its firstStage");
        next = chapters[i].lastStage + 1;
    }
    // Here next is one past the final chapter's last stage. With runs ending at 25 and 30 stages,
    // 26 to 30 are reported. With no stages lastStage is 0 and the check passes.
    if (next <= lastStage)
        throw DataFileError(file, "chapters: stages " + std::to_string(next) + " to " +
                                      std::to_string(lastStage) + " are in no chapter");
}

// The first failed check ends the read, so a file with several mistakes reports them one run at a
// time. The stage runs are checked last because they need the whole list.
std::vector<Chapter> ReadChapters(const std::filesystem::path& file, int lastStage) {
    const auto book = ReadDataRecord<BookRecord>(file);
    // RegisterChapterThemes registers the starting music only when there is a first chapter, and
    // the main scene's audio loads that path.
    if (book.chapters.empty()) throw DataFileError(file, "chapters: needs at least one chapter");
    std::vector<Chapter> chapters;
    for (std::size_t i = 0; i < book.chapters.size(); ++i) {
        const ChapterRecord& record = book.chapters[i];
        const std::string at = "chapters[" + std::to_string(i) + "]";
        Chapter chapter;
        // Numbers come from the order in the file and count from 1, while error texts use the JSON
        // index: the third chapter is number 3 but is reported as chapters[2].
        chapter.number = static_cast<int>(i) + 1;
        if (record.name.empty()) throw DataFileError(file, at + ".name: is empty");
        chapter.name = record.name;
        chapter.firstStage = record.firstStage;
        chapter.lastStage = record.lastStage;
        chapter.skyTop = SafeColor(file, at + ".sky.top", record.sky.top);
        chapter.skyBottom = SafeColor(file, at + ".sky.bottom", record.sky.bottom);
        chapter.deepTop = SafeColor(file, at + ".sky.deepTop", record.sky.deepTop);
        chapter.deepBottom = SafeColor(file, at + ".sky.deepBottom", record.sky.deepBottom);
        // The HUD's white labels sit straight on the sky.
        for (const auto& [field, color] : {std::pair{"top", chapter.skyTop},
                                           {"bottom", chapter.skyBottom},
                                           {"deepTop", chapter.deepTop},
                                           {"deepBottom", chapter.deepBottom}})
            if (UIPalette::Contrast(UIPalette::kText, color) < UIPalette::kMinContrast)
                throw DataFileError(file,
                                    at + ".sky." + field + ": too light for white labels (under 4.5:1)");
        chapter.motif = MotifOf(file, at + ".motif.kind", record.motif.kind);
        chapter.motifColor = SafeColor(file, at + ".motif.color", record.motif.color);
        chapter.way = SafeColor(file, at + ".way", record.way);
        chapter.accent = SafeColor(file, at + ".accent", record.accent);
        // The chapter card writes its number in the accent, on the HUD's backing over the sky.
        for (const Color sky : {chapter.skyTop, chapter.skyBottom, chapter.deepTop, chapter.deepBottom})
            if (UIPalette::Contrast(chapter.accent, UIPalette::Over(UIPalette::kHudBacking, sky)) <
                UIPalette::kMinContrast)
                throw DataFileError(file,
                                    at + ".accent: too dark for the chapter card's label (under 4.5:1)");
        chapter.theme = ThemeOf(file, at + ".music", record.music);
        // "Sounds/Chapters/1" for the first chapter. Since the path is built from the number,
        // reordering chapters in the file moves their themes to other paths.
        chapter.musicPath =
            std::string(GameplaySounds::CHAPTER_MUSIC_FOLDER) + "/" + std::to_string(chapter.number);
        chapters.push_back(std::move(chapter));
    }
    CheckStageRuns(file, chapters, lastStage);
    return chapters;
}

}  // namespace

void RegisterChapters(const std::filesystem::path& folder) {
    int lastStage = 0;
    // Takes the highest index, not the number of stages, so the catalogue's order does not matter.
    for (const auto& stage : LoadStageCatalogue()) lastStage = std::max(lastStage, stage->stageIndex());
    auto book =
        std::make_shared<Gameplay::ChapterBook>(ReadChapters(folder / "data" / "chapters.json", lastStage));
    RegisterChapterThemes(*book);
    // The lambda keeps its own shared pointer, so the book lives as long as the registration does
    // and each call returns the same one.
    Engine::Resources::Register(Gameplay::ChapterBook::PATH, [book] { return book; });
}

}  // namespace Gravlo::Content
