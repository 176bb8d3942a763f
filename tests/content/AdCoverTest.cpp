// The video cover is Gravlo's once its content is registered: its caption and its art in the picture.
#include "content/services/AdCover.h"

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/FullScreenVideo.h"
#include "engine/render/DrawList.h"

namespace {

// The cover is process-wide state, so the first check holds only while nothing earlier in the same
// process has registered the content.
TEST(GravloAdCover, RegisteringTheContentPutsTheSkinsTrailerOnTheCover) {
    EXPECT_TRUE(Engine::FullScreenVideo::cover().caption.empty()) << "no game's cover before the content";
    Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
    const Engine::FullScreenVideo::Cover& cover = Engine::FullScreenVideo::cover();
    EXPECT_EQ(cover.caption, "GRAVLO SKINS");
    ASSERT_TRUE(cover.art);
    const Engine::Render::Rect frame{100, 420, 880, 495};
    Engine::Render::DrawList art;
    cover.art(frame, art);
    ASSERT_FALSE(art.empty());
    for (const auto& command : art) {
        // Null for a command of another kind, so the art must be drawn with shapes alone.
        const auto* shape = std::get_if<Engine::Render::ShapeCommand>(&command);
        ASSERT_TRUE(shape);
        // The frame starts away from zero, so art drawn at the origin fails too. Across, a shape
        // must stay between 100 and 980.
        EXPECT_GE(shape->bounds.x, frame.x);
        EXPECT_GE(shape->bounds.y, frame.y);
        EXPECT_LE(shape->bounds.xMax(), frame.xMax());
        EXPECT_LE(shape->bounds.yMax(), frame.yMax());
    }
}

}  // namespace
