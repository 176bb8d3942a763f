// Behind every chapter's stages: its own sky over the whole frame, and a motif faint enough never to be
// taken for a piece, in no hazard's colour, that leaves the HUD's white labels readable and costs a frame
// no more than a few dozen shapes.

#include "game/render/ChapterBackdrop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "content/Content.h"
#include "content/ui/UIPalette.h"
#include "engine/Screen.h"
#include "engine/render/DrawList.h"
#include "game/gameplay/ChapterBook.h"
#include "game/render/WorldPalette.h"

namespace {

using Engine::Render::Color;
using Engine::Render::DrawList;
using Engine::Render::ShapeCommand;
using Gravlo::Gameplay::Chapter;
using Gravlo::Gameplay::ChapterMotif;
using Gravlo::Render::ChapterBackdrop;
using Gravlo::Render::WorldView;

std::vector<Chapter> BackdropChapters() {
    Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
    return Gravlo::Gameplay::ChapterBook::Registered()->chapters();
}

TEST(ChapterBackdrop, EachChaptersSkyFillsTheFrameInItsOwnColours) {
    for (const Chapter& chapter : BackdropChapters()) {
        SCOPED_TRACE(chapter.name);
        DrawList out;
        const WorldView view(0, Engine::Screen::kMinHeight);
        ChapterBackdrop::Paint(out, view, 3.0, chapter, 1);
        ASSERT_FALSE(out.empty());
        const auto* sky = std::get_if<ShapeCommand>(&out[0]);
        ASSERT_TRUE(sky);
        EXPECT_LE(sky->bounds.x, 0);
        EXPECT_LE(sky->bounds.y, 0);
        EXPECT_GE(sky->bounds.x + sky->bounds.width, Engine::Screen::kWidth);
        EXPECT_GE(sky->bounds.y + sky->bounds.height, Engine::Screen::kMinHeight);
        EXPECT_EQ(sky->fill.top, chapter.skyTop);
        EXPECT_EQ(sky->fill.bottom, chapter.skyBottom);
    }
}

// Deep down, at any moment: the motif is there, calm (faint), and nothing of it is coral.
TEST(ChapterBackdrop, ItsMotifIsFaintAndNeverAHazardsColour) {
    for (const Chapter& chapter : BackdropChapters()) {
        for (const float cameraY : {0.0f, -37.0f, -180.0f})
            for (const double now : {0.0, 1.3, 47.9}) {
                SCOPED_TRACE(chapter.name + " at " + std::to_string(cameraY) + " after " +
                             std::to_string(now));
                DrawList out;
                ChapterBackdrop::Paint(out, WorldView(cameraY, Engine::Screen::kMinHeight), now, chapter, 1,
                                       false);
                ASSERT_GT(out.size(), 8u) << "a motif worth the name";
                for (std::size_t i = 1; i < out.size(); ++i) {
                    const auto* mote = std::get_if<ShapeCommand>(&out[i]);
                    ASSERT_TRUE(mote);
                    for (const Color color : {mote->fill.top, mote->fill.bottom, mote->outlineColor}) {
                        EXPECT_LE(color.a, 0.2f);
                        EXPECT_FALSE(Gravlo::Render::WorldPalette::InHazardFamily(color.WithAlpha(1)));
                    }
                }
            }
    }
}

// The colours a motif's shape is drawn in.
std::vector<Color> ColorsOf(const ShapeCommand& shape) {
    return {shape.fill.top, shape.fill.bottom, shape.outlineColor};
}

// The heaviest of the first four kinds draws about fifty shapes on the tallest screen; a new kind stays in
// that class.
constexpr std::size_t kMostShapes = 60;

// Every kind, on a short and a tall screen, at the top and deep down, at any moment: between the sky
// (first) and the way (last), so behind all of the stage; faint; enough of it to be seen, and cheap.
TEST(ChapterBackdrop, EveryMotifKindStaysFaintBehindTheStageAndCheap) {
    for (const auto& [name, kind] : Gravlo::Gameplay::kChapterMotifs) {
        Chapter chapter = ChapterBackdrop::Fallback();
        chapter.motif = kind;
        DrawList atStart;
        for (const float height : {Engine::Screen::kMinHeight, 2340.0f})
            for (const float cameraY : {0.0f, -37.0f, -180.0f})
                for (const double now : {0.0, 1.3, 47.9}) {
                    SCOPED_TRACE(std::string(name) + " on " + std::to_string(height) + " at " +
                                 std::to_string(cameraY) + " after " + std::to_string(now));
                    DrawList out;
                    ChapterBackdrop::Paint(out, WorldView(cameraY, height), now, chapter, 1);
                    ASSERT_GE(out.size(), 2u + 9u) << "the sky, a motif worth the name and the way";
                    EXPECT_LE(out.size(), 2u + kMostShapes);
                    const auto* way = std::get_if<ShapeCommand>(&out[out.size() - 1]);
                    ASSERT_TRUE(way);
                    EXPECT_EQ(way->fill.bottom, chapter.way.WithAlpha(way->fill.bottom.a));
                    for (std::size_t i = 1; i + 1 < out.size(); ++i) {
                        const auto* shape = std::get_if<ShapeCommand>(&out[i]);
                        ASSERT_TRUE(shape);
                        for (const Color color : ColorsOf(*shape)) EXPECT_LE(color.a, 0.2f);
                    }
                    if (height == Engine::Screen::kMinHeight && cameraY == 0 && now == 0) atStart = out;
                }
        // It lives: a moment later it is drawn elsewhere or in another light.
        DrawList later;
        ChapterBackdrop::Paint(later, WorldView(0, Engine::Screen::kMinHeight), 1.3, chapter, 1);
        bool changed = atStart.size() != later.size();
        for (std::size_t i = 1; !changed && i + 1 < later.size(); ++i) {
            const auto& before = std::get<ShapeCommand>(atStart[i]);
            const auto& after = std::get<ShapeCommand>(later[i]);
            changed = before.bounds.x != after.bounds.x || before.bounds.y != after.bounds.y ||
                      before.fill.top != after.fill.top;
        }
        EXPECT_TRUE(changed) << name;
    }
}

// The HUD's white labels sit on the sky: where the brightest of the motif passes behind one, it still
// reads at 4.5:1.
TEST(ChapterBackdrop, WhiteLabelsReadOverTheBrightestOfEachChaptersMotif) {
    namespace Palette = Gravlo::Content::UIPalette;
    for (const Chapter& chapter : BackdropChapters()) {
        SCOPED_TRACE(chapter.name);
        Color brightest = Color::Clear();
        for (const double now : {0.0, 0.7, 1.3, 5.1, 47.9}) {
            DrawList out;
            ChapterBackdrop::Paint(out, WorldView(0, Engine::Screen::kMinHeight), now, chapter, 1, false);
            for (std::size_t i = 1; i < out.size(); ++i)
                for (const Color color : ColorsOf(std::get<ShapeCommand>(out[i])))
                    if (color.a > 0 && Palette::Luminance(color.WithAlpha(1)) * color.a >
                                           Palette::Luminance(brightest.WithAlpha(1)) * brightest.a)
                        brightest = color;
        }
        ASSERT_GT(brightest.a, 0);
        for (const Color sky : {chapter.skyTop, chapter.skyBottom, chapter.deepTop, chapter.deepBottom})
            EXPECT_GE(Palette::Contrast(Palette::kText, Palette::Over(brightest, sky)),
                      Palette::kMinContrast);
    }
}

}  // namespace
