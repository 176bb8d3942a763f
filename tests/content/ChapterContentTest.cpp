// The chapters file: the shipped one divides the catalogue and keeps clear of the hazard's colours, and
// a bad one stops the registration naming the file and field, leaving what was registered.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "content/Content.h"
#include "content/DataFile.h"
#include "content/stages/StageCatalogue.h"
#include "engine/Resources.h"
#include "game/gameplay/ChapterBook.h"
#include "game/render/WorldPalette.h"
#include "tests/game/skins/SkinsScene.h"

namespace {

using Gravlo::Gameplay::Chapter;
using Gravlo::Gameplay::ChapterBook;

// Registers the shipped content on every call, so a test gets the shipped book even after another
// one has registered something else, and the tests may run in any order or alone.
std::shared_ptr<const ChapterBook> ShippedChapters() {
    Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
    return ChapterBook::Registered();
}

// Adds up how many chapters claim a stage. A count of 0 shows a gap between chapters and 2 an
// overlap, which a plain "is it held" check would miss.
TEST(ShippedChapters, HoldEveryCatalogueStageInExactlyOneChapter) {
    const auto book = ShippedChapters();
    ASSERT_TRUE(book);
    const auto stages = Gravlo::Content::LoadStageCatalogue();
    ASSERT_FALSE(stages.empty());
    for (const auto& stage : stages) {
        int holders = 0;
        for (const Chapter& chapter : book->chapters()) holders += chapter.Holds(stage->stageIndex());
        EXPECT_EQ(holders, 1) << "stage " << stage->stageIndex();
    }
    // Chapters of ten, as the catalogue grows, for the hundred stages to come; those past the last
    // stage wait for theirs.
    for (const Chapter& chapter : book->chapters()) EXPECT_EQ(chapter.lastStage - chapter.firstStage + 1, 10);
    // Ten chapters of ten stages make a hundred, so the last chapter must end at 100. Adding
    // chapters to the file means changing both numbers here.
    EXPECT_EQ(book->chapters().size(), 10u);
    EXPECT_EQ(book->chapters().back().lastStage, 100);
}

TEST(ShippedChapters, EachLooksAndSoundsItsOwn) {
    const auto book = ShippedChapters();
    ASSERT_TRUE(book);
    const auto& chapters = book->chapters();
    ASSERT_GE(chapters.size(), 2u);
    // The sum of the three channel differences. Two skies that differ by 0.1 in red and 0.1 in
    // blue are 0.2 apart and pass the 0.15 asked for below.
    const auto apart = [](Engine::Render::Color a, Engine::Render::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    for (std::size_t a = 0; a < chapters.size(); ++a) {
        EXPECT_FALSE(chapters[a].name.empty());
        for (const auto color :
             {chapters[a].skyTop, chapters[a].skyBottom, chapters[a].deepTop, chapters[a].deepBottom,
              chapters[a].motifColor, chapters[a].way, chapters[a].accent})
            EXPECT_FALSE(Gravlo::Render::WorldPalette::InHazardFamily(color)) << chapters[a].name;
        // Starting at a + 1 compares each pair once and never a chapter with itself, which would
        // fail every check below.
        for (std::size_t b = a + 1; b < chapters.size(); ++b) {
            SCOPED_TRACE(chapters[a].name + " and " + chapters[b].name);
            EXPECT_GT(apart(chapters[a].skyBottom, chapters[b].skyBottom), 0.15f);
            EXPECT_NE(chapters[a].motif, chapters[b].motif);
            EXPECT_NE(chapters[a].musicPath, chapters[b].musicPath);
            EXPECT_NE(chapters[a].name, chapters[b].name);
            // Each tune its own: another tempo and progression, and not the same voice in the same scale.
            const auto& x = chapters[a].theme;
            const auto& y = chapters[b].theme;
            // Tempos of 90 and 94 are far enough apart, 90 and 93 are not. Voice and scale may
            // each be shared by two chapters, but not both at once.
            EXPECT_GE(std::abs(x.bpm - y.bpm), 4.0f);
            EXPECT_NE(x.progression, y.progression);
            EXPECT_FALSE(x.voice == y.voice && x.scale == y.scale) << x.voice;
        }
    }
}

// One fault in the chapters file, made by a single replacement in the shipped text. An empty
// `from` means the file is removed instead.
struct BadChapters {
    const char* name;
    const char* from;  // a regular expression over the shipped file, the first match replaced
    const char* to;
    const char* named;  // in the error, after the file's name
};

class ChaptersFile : public ::testing::TestWithParam<BadChapters> {};

// Registers the shipped book, damages one chapters file in another content folder, and expects
// RegisterAll to throw for that folder. The book registered first must still be in place
// afterwards.
TEST_P(ChaptersFile, StopsTheRegistrationNamingTheFieldAndKeepsTheRegisteredBook) {
    const BadChapters& test = GetParam();
    // Holding this pointer keeps the first book alive, so a new book cannot turn up at the same
    // address and pass the last check by chance.
    const auto before = ShippedChapters();
    Testing::ContentCopy content;
    const std::filesystem::path file = content.folder() / "data" / "chapters.json";
    if (std::string(test.from).empty()) {
        std::filesystem::remove(file);
    } else {
        std::string text = Gravlo::Content::ReadDataText(file);
        // The pattern is a regular expression, so brackets meant literally are escaped in the
        // cases below. A dollar sign in the replacement would be read as a reference to the match.
        const std::string changed =
            std::regex_replace(text, std::regex(test.from), test.to, std::regex_constants::format_first_only);
        // A case edits the shipped text, so changing a shipped name, colour or number can leave
        // its pattern without a match. That stops the test here and shows the pattern, before an
        // undamaged file is registered.
        ASSERT_NE(changed, text) << test.from;
        // The stream is a temporary: it closes at the end of this statement, so the whole text is
        // on disk before the registration reads it.
        std::ofstream(file) << changed;
    }
    try {
        Gravlo::Content::RegisterAll(content.folder());
        FAIL() << "registered a bad chapters file";
    } catch (const std::exception& error) {
        // The message must hold the file's path, a colon and then the named field in one run.
        // Whatever stands before or after is free, so the cases give only the start of a message.
        const std::string what = error.what();
        EXPECT_NE(what.find(file.string() + ": " + test.named), std::string::npos) << what;
    }
    // Compares pointers, not contents: a book read again with equal chapters would fail as well.
    EXPECT_EQ(ChapterBook::Registered(), before);
}

// The names become test names, so they must be unique and made of letters and digits. Indices in
// the errors count from 0, so chapters[1] is the second chapter. In "ThemeTooShort" a bar at 90
// beats a minute lasts 4 * 60 / 90 = 2.67 s, and one phrase of four bars gives the 10.7 s of the
// message. "NoChapters" matches from the list's opening bracket to the end of the file, and puts
// back the closing brace so that the JSON still parses.
INSTANTIATE_TEST_SUITE_P(
    Faults, ChaptersFile,
    ::testing::Values(
        BadChapters{"Missing", "", "", "cannot be read"},
        BadChapters{"NoChapters", R"("chapters": \[[^]*\]\s*\}\s*$)", R"("chapters": []})",
                    "chapters: needs"},
        BadChapters{"NameEmpty", R"("name": "Reef")", R"("name": "")", "chapters[1].name: is empty"},
        BadChapters{"SkyInTheHazardsCoral", R"("top": "#0B2E3A")", R"("top": "#FF5060")",
                    "chapters[1].sky.top: \"#FF5060\" reads as a hazard"},
        BadChapters{"MotifInTheHazardsCoral", R"("color": "#FFC27A")", R"("color": "#F04050")",
                    "chapters[2].motif.color"},
        BadChapters{"AccentInTheHazardsCoral", R"("accent": "#FFB347")", R"("accent": "#FF6070")",
                    "chapters[2].accent"},
        BadChapters{"WayNotAColour", R"("way": "#D9FFF8")", R"("way": "mint")",
                    "chapters[1].way: \"mint\" is not"},
        BadChapters{"SkyTooLightForLabels", R"("bottom": "#2C5A86")", R"("bottom": "#A8D8FF")",
                    "chapters[3].sky.bottom: too light"},
        BadChapters{"AccentTooDarkForTheCard", R"("accent": "#9FD8FF")", R"("accent": "#303A70")",
                    "chapters[3].accent: too dark"},
        BadChapters{"AStageInTwoChapters", R"("firstStage": 11)", R"("firstStage": 10)",
                    "chapters[1].firstStage: 10 should be 11"},
        BadChapters{"AStageInNone", R"("firstStage": 21)", R"("firstStage": 22)",
                    "chapters[2].firstStage: 22 should be 21"},
        // The last chapter cut short, which leaves the catalogue's last two stages out.
        BadChapters{"TheLastStagesInNone", R"("lastStage": 100)", R"("lastStage": 98)",
                    "chapters: stages 99 to 100 are in no chapter"},
        BadChapters{"RunBackwards", R"("lastStage": 20)", R"("lastStage": 9)",
                    "chapters[1].lastStage: 9 is before"},
        BadChapters{
            "UnknownMotif", R"("kind": "snow")", R"("kind": "fog")",
            "chapters[3].motif.kind: \"fog\" is not a motif (stars, bubbles, sparks, snow, leaves, rain, "
            "dust, clouds, fireflies, aurora)"},
        BadChapters{"UnknownScale", R"("scale": "dorian")", R"("scale": "locrian")",
                    "chapters[2].music.scale"},
        BadChapters{
            "UnknownVoice", R"("voice": "bell")", R"("voice": "choir")",
            "chapters[3].music.voice: \"choir\" is not a voice (soft, bell, marimba, pulse, pluck, organ)"},
        BadChapters{"ChordOffTheScale", R"("progression": \[0, 3, 1, 4)", R"("progression": [0, 3, 5, 4)",
                    "chapters[1].music.progression[2]: 5 is not a degree"},
        BadChapters{"OneChord", R"("progression": \[0, 4, 5, 3\])", R"("progression": [0])",
                    "chapters[3].music.progression: needs 2 to 8"},
        BadChapters{"ThemeTooShort", R"("phrases": 4, "voice": "soft")", R"("phrases": 1, "voice": "soft")",
                    "chapters[0].music: the theme lasts 10.7 s"},
        BadChapters{"TempoOutOfBounds", R"("bpm": 90)", R"("bpm": 300)",
                    "JSON field 'chapters[0].music.bpm'"}),
    [](const ::testing::TestParamInfo<BadChapters>& info) { return std::string(info.param.name); });

}  // namespace
