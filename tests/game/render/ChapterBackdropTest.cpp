// Behind every chapter's stages: its own sky over the whole frame, and a motif faint enough never to be
// taken for a piece, in no hazard's colour.

#include "game/render/ChapterBackdrop.h"

#include <gtest/gtest.h>

#include <variant>

#include "content/Content.h"
#include "engine/Screen.h"
#include "engine/render/DrawList.h"
#include "game/gameplay/ChapterBook.h"
#include "game/render/WorldPalette.h"

namespace {

using Engine::Render::Color;
using Engine::Render::DrawList;
using Engine::Render::ShapeCommand;
using Gravlo::Gameplay::Chapter;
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

}  // namespace
