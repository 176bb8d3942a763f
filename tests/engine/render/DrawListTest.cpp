/*
 * Checks that a draw list narrows nested clips, throws on unbalanced ones, and keeps commands in
 * the order they were added, also across an append.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>

#include "engine/render/DrawList.h"

using namespace Engine::Render;

TEST(DrawList, NestedClipIsTheOverlapWithTheOpenOne) {
    DrawList list;
    list.PushClip({0, 0, 100, 100});
    list.PushClip({50, 50, 100, 100});
    list.PopClip();
    list.PopClip();

    ASSERT_EQ(list.size(), 4u);
    // The second clip spans 50..150 and the first ends at 100, leaving 50..100 on both axes.
    EXPECT_EQ(std::get<ClipPushCommand>(list[1]).rect, (Rect{50, 50, 50, 50}));
    EXPECT_EQ(list.openClips(), 0u);
}

TEST(DrawList, RejectsUnbalancedClips) {
    DrawList list;
    EXPECT_THROW(list.PopClip(), std::logic_error);

    DrawList open;
    open.PushClip({0, 0, 10, 10});
    // The list being appended still has a clip open.
    EXPECT_THROW(list.Append(open), std::logic_error);
}

TEST(DrawList, AppendKeepsPaintingOrder) {
    DrawList world;
    world.Add(ShapeCommand{});
    DrawList ui;
    TextCommand label;
    label.text = "LEVEL 1";
    ui.Add(label);
    world.Append(ui);

    ASSERT_EQ(world.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<ShapeCommand>(world[0]));
    EXPECT_EQ(std::get<TextCommand>(world[1]).text, "LEVEL 1");
}
