/*
 * Builds small UI trees in the active scene and checks the draw list that UIRenderer::Build makes
 * from them. Describe turns the list into short strings, so one comparison covers the commands,
 * their bounds and their order. Alpha, text size and shape details are not in those strings and
 * are read from the commands themselves. The later tests need no tree: they call Emit on sprites,
 * and the text measuring and wrapping functions on plain strings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Node.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UIScene.h"

using namespace Engine;
using namespace Engine::UI;
using namespace Engine::Render;
using EngineTest::AddCanvas;
using EngineTest::AddImage;

namespace {

// One line per command: "shape 10,20 30x40", "push 0,0 50x50", "pop", "text LEVEL 1".
std::string Describe(const Rect& r) {
    // The cast drops the fraction, so 10.9 would read as 10.
    auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    return n(r.x) + "," + n(r.y) + " " + n(r.width) + "x" + n(r.height);
}

// A command holds one alternative of the variant, so at most one test matches and the lines keep
// the drawing order.
std::vector<std::string> Describe(const DrawList& list) {
    std::vector<std::string> lines;
    for (const DrawCommand& command : list) {
        if (const auto* shape = std::get_if<ShapeCommand>(&command))
            lines.push_back("shape " + Describe(shape->bounds));
        if (const auto* text = std::get_if<TextCommand>(&command)) lines.push_back("text " + text->text);
        if (const auto* push = std::get_if<ClipPushCommand>(&command))
            lines.push_back("push " + Describe(push->rect));
        if (std::holds_alternative<ClipPopCommand>(command)) lines.push_back("pop");
    }
    return lines;
}

using Lines = std::vector<std::string>;

// Dereferences without a check, so the node must already carry an Image.
Image& ImageOn(Node& node) {
    return *node.GetComponent<Image>();
}

// The clip carries the fill, 400 * 0.25 = 100 wide, while the shape keeps its full width: the
// picture is cut off, not squeezed.
TEST(UIRenderer, PartialFillClipsThePictureFromTheLeft) {
    Node& canvas = AddCanvas("Canvas");
    ImageOn(AddImage(canvas, "Bar", {100, 100}, {400, 50})).SetFillAmount(0.25f);

    EXPECT_EQ(Describe(UIRenderer::Build()), (Lines{"push 100,100 100x50", "shape 100,100 400x50", "pop"}));
}

// A fill of 0 leaves out the clip pair as well as the shape. Full never sets its fill, so a new
// image must start out full.
TEST(UIRenderer, EmptyFillDrawsNothingAndFullFillNeedsNoClip) {
    Node& canvas = AddCanvas("Canvas");
    ImageOn(AddImage(canvas, "Empty", {0, 0}, {400, 50})).SetFillAmount(0);
    AddImage(canvas, "Full", {0, 100}, {400, 50});

    EXPECT_EQ(Describe(UIRenderer::Build()), (Lines{"shape 0,100 400x50"}));
}

TEST(UIRenderer, FillAmountIsClampedToTheUnitRange) {
    Node& canvas = AddCanvas("Canvas");
    Image& image = ImageOn(AddImage(canvas, "Bar", {0, 0}, {10, 10}));
    for (const auto& [given, kept] : {std::pair{-0.5f, 0.0f}, {1.7f, 1.0f}, {0.4f, 0.4f}}) {
        image.SetFillAmount(given);
        EXPECT_FLOAT_EQ(image.fillAmount(), kept) << given;
    }
}

// Inside starts at 100 + 50 = 150 and runs past the window's edge at 300, yet its bounds stay
// 400x400 because the clip does the trimming. Outside would start at 600, so it is left out. After
// is the canvas's child and comes after the pop.
TEST(UIRenderer, MaskClipsItsChildrenAndSkipsThoseOutsideIt) {
    Node& canvas = AddCanvas("Canvas");
    Node& window = AddImage(canvas, "Window", {100, 100}, {200, 200});
    window.AddComponent<Mask>();
    AddImage(window, "Inside", {50, 50}, {400, 400});
    AddImage(window, "Outside", {500, 500}, {10, 10});
    AddImage(canvas, "After", {0, 0}, {10, 10});

    EXPECT_EQ(Describe(UIRenderer::Build()), (Lines{"shape 100,100 200x200", "push 100,100 200x200",
                                                    "shape 150,150 400x400", "pop", "shape 0,0 10x10"}));
}

TEST(UIRenderer, MaskCanHideItsOwnGraphic) {
    Node& canvas = AddCanvas("Canvas");
    Node& window = AddImage(canvas, "Window", {100, 100}, {200, 200});
    // False drops only the window's own shape; the clip is still pushed.
    window.AddComponent<Mask>(false);
    AddImage(window, "Inside", {0, 0}, {50, 50});

    EXPECT_EQ(Describe(UIRenderer::Build()), (Lines{"push 100,100 200x200", "shape 100,100 50x50", "pop"}));
}

// Inner covers 50 to 150 and the outer clip ends at 100, so the second push is already cut to the
// overlap, 50 to 100. Each push has its own pop.
TEST(UIRenderer, NestedMasksClipToTheirOverlap) {
    Node& canvas = AddCanvas("Canvas");
    Node& outer = AddImage(canvas, "Outer", {0, 0}, {100, 100});
    outer.AddComponent<Mask>(false);
    Node& inner = AddImage(outer, "Inner", {50, 50}, {100, 100});
    inner.AddComponent<Mask>(false);
    AddImage(inner, "Content", {0, 0}, {20, 20});

    EXPECT_EQ(Describe(UIRenderer::Build()),
              (Lines{"push 0,0 100x100", "push 50,50 50x50", "shape 50,50 20x20", "pop", "pop"}));
}

TEST(UIRenderer, DrawsLayersBySortingOrderWhateverTheirHierarchyOrder) {
    // Created in the order 2, 0, 1, so neither creation order nor its reverse gives the expected
    // result.
    for (const auto& [name, order] : {std::pair{"FX", 2}, {"Screen", 0}, {"Popup", 1}}) {
        Node& layer = AddCanvas(name, order);
        AddImage(layer, name, {0, 0}, {10, 10}).AddComponent<Text>(name);
    }

    const Lines texts = [] {
        Lines result;
        // Describe returns strings of its own, so the loop does not depend on the temporary draw
        // list.
        for (const std::string& line : Describe(UIRenderer::Build()))
            if (line.starts_with("text ")) result.push_back(line);
        return result;
    }();
    EXPECT_EQ(texts, (Lines{"text Screen", "text Popup", "text FX"}));
}

// The second Canvas argument makes a nested canvas a layer sorted by its own order, so the screen
// (0) is drawn before the popup (1) although it was added later.
TEST(UIRenderer, NestedCanvasesSortOnlyWhenTheyOverrideSorting) {
    Node& root = AddCanvas("Interface");
    Node& popup = root.AddChild("PopupLayer");
    popup.AddComponent<Canvas>(1, true);
    AddImage(popup, "P", {0, 0}, {10, 10});
    Node& screen = root.AddChild("ScreenLayer");
    screen.AddComponent<Canvas>(0, true);
    AddImage(screen, "S", {20, 0}, {10, 10});
    Node& inline_ = root.AddChild("Inline");
    // Without the override the 5 has no effect; if it counted, this image would come last.
    inline_.AddComponent<Canvas>(5);
    AddImage(inline_, "I", {40, 0}, {10, 10});

    // The interface's own content (the inline canvas) first, then the layers by order.
    EXPECT_EQ(Describe(UIRenderer::Build()),
              (Lines{"shape 40,0 10x10", "shape 20,0 10x10", "shape 0,0 10x10"}));
}

TEST(UIRenderer, DisabledCanvasDrawsNothingBelowIt) {
    Node& screen = AddCanvas("Screen");
    Node& popup = AddImage(screen, "Popup", {0, 0}, {100, 100});
    // The canvas shares the node with Popup's image, so that image disappears too.
    popup.AddComponent<Canvas>().SetEnabled(false);
    Node& overlay = popup.AddChild("Overlay");
    // This canvas sorts as a layer of its own, but the disabled canvas above it must still hide
    // it.
    overlay.AddComponent<Canvas>(9, true);
    AddImage(overlay, "InOverlay", {0, 0}, {10, 10});
    Node& hidden = AddCanvas("Hidden", 3);
    AddImage(hidden, "InHidden", {0, 0}, {10, 10});
    hidden.GetComponent<Canvas>()->SetEnabled(false);

    EXPECT_TRUE(UIRenderer::Build().empty());
}

// Halving 400x400 about (540, 960) leaves 200x200 starting at 540 - 100 = 440 and 960 - 100 = 860.
// Title starts at the same corner and shrinks to 200x50.
TEST(UIRenderer, ScaleAndFadeApplyToTheWholeSubtree) {
    Node& canvas = AddCanvas("Canvas");
    Node& popup = EngineTest::AddNode(canvas, "Popup", RectLayout::At({0.5f, 0.5f}, {400, 400}));
    popup.AddComponent<Image>();
    popup.transform().SetLocalScale({0.5f, 0.5f, 1});  // about its centre, (540, 960)
    popup.AddComponent<CanvasGroup>(0.5f);
    Node& title = AddImage(popup, "Title", {0, 0}, {400, 100});
    ImageOn(title).color = Color::FromRgb(0x5B7CFF, 0.8f);
    Text& label = title.AddComponent<Text>("WIN", 96);

    const DrawList list = UIRenderer::Build();

    EXPECT_EQ(Describe(list), (Lines{"shape 440,860 200x200", "shape 440,860 200x50", "text WIN"}));
    // The group's 0.5 multiplies each graphic's own alpha: 0.8 * 0.5 = 0.4 here and 1 * 0.5 for
    // the text. Index 0 is the popup's image, 1 the title's, and 2 the text on the title's node.
    EXPECT_FLOAT_EQ(std::get<ShapeCommand>(list[1]).fill.top.a, 0.4f);
    const auto& text = std::get<TextCommand>(list[2]);
    EXPECT_FLOAT_EQ(text.size, 48);
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
    EXPECT_TRUE(text.shadow);
    // Build reads the components afresh, so this change shows in the next list.
    label.shadow = false;
    EXPECT_FALSE(std::get<TextCommand>(UIRenderer::Build()[2]).shadow);
}

// Alpha reaches zero once through the image's own colour and once through the group.
TEST(UIRenderer, FullyTransparentGraphicsEmitNothing) {
    Node& canvas = AddCanvas("Canvas");
    AddImage(canvas, "Clear", {0, 0}, {10, 10}).GetComponent<Image>()->color = Color::Clear();
    Node& faded = AddImage(canvas, "Faded", {0, 0}, {10, 10});
    faded.AddComponent<CanvasGroup>(0.0f);

    EXPECT_TRUE(UIRenderer::Build().empty());
}

TEST(UIRenderer, SpriteIsDrawnAsItsShapeTintedByTheImageColour) {
    Node& canvas = AddCanvas("Canvas");
    Image& star = ImageOn(AddImage(canvas, "Star", {0, 0}, {100, 200}));
    star.sprite = Sprites::StarFull();
    star.color = Color{1, 1, 1, 0.5f};

    const DrawList list = UIRenderer::Build();
    const auto& shape = std::get<ShapeCommand>(list[0]);

    EXPECT_EQ(shape.kind, ShapeKind::Polygon);
    ASSERT_EQ(shape.points.size(), 10u);
    // The radius is half the shorter side, 100 / 2 = 50, so from the centre (50, 100) the tip lies
    // at y = 50, not at the image's top edge.
    EXPECT_FLOAT_EQ(shape.points[0].x, 50);  // the first point is straight up from the centre
    EXPECT_FLOAT_EQ(shape.points[0].y, 50);
    EXPECT_FLOAT_EQ(shape.fill.bottom.a, 0.5f);
}

TEST(Sprite, EachShapeBecomesADrawableShape) {
    struct Case {
        Sprite sprite;
        ShapeKind kind;
        float cornerRadius;
        float outline;
    };
    // The rectangle is 100x60 and the scale 1, so sizes come out in the sprite's own units and a
    // radius of 500 is cut to 60 / 2 = 30. A ring is an ellipse with an outline thickness.
    const Case cases[] = {
        {Sprites::Rect(), ShapeKind::Rect, 0, 0},
        {Sprites::RoundedRect(Color::White(), 24), ShapeKind::RoundedRect, 24, 0},
        {Sprites::RoundedRect(Color::White(), 500), ShapeKind::RoundedRect, 30,
         0},  // at most half the height
        {Sprites::Circle(), ShapeKind::Ellipse, 0, 0},
        {Sprites::Ring(Color::White(), 8), ShapeKind::Ellipse, 0, 8},
    };
    for (const Case& c : cases) {
        DrawList list;
        c.sprite.Emit(list, {0, 0, 100, 60}, Color::White(), 1);
        const auto& shape = std::get<ShapeCommand>(list[0]);
        EXPECT_EQ(shape.kind, c.kind) << c.sprite.name;
        EXPECT_FLOAT_EQ(shape.cornerRadius, c.cornerRadius) << c.sprite.name;
        EXPECT_FLOAT_EQ(shape.outlineThickness, c.outline) << c.sprite.name;
    }
}

// Records what it was asked to paint.
struct RecordingPainter final : SpritePainter {
    // Mutable because Paint is const.
    mutable std::vector<std::string> calls;
    void Paint(DrawList&, const Rect& rect, Color tint, float scale) const override {
        calls.push_back(Describe(rect) + " alpha " + std::to_string(tint.a) + " scale " +
                        std::to_string(scale));
    }
};

TEST(Sprite, APaintedSpriteLeavesTheDrawingToItsPainter) {
    const auto painter = std::make_shared<RecordingPainter>();
    Sprite sprite;
    sprite.shape = SpriteShape::Painted;
    sprite.painter = painter;
    DrawList list;
    sprite.Emit(list, {10, 20, 30, 40}, Color::White().WithAlpha(0.5f), 2);
    EXPECT_EQ(painter->calls, std::vector<std::string>{"10,20 30x40 alpha 0.500000 scale 2.000000"});
    // The recorder adds no commands, so an empty list shows that Emit drew nothing besides.
    EXPECT_EQ(list.size(), 0u);

    sprite.painter = nullptr;  // nothing to paint with: nothing drawn, nothing fails
    sprite.Emit(list, {0, 0, 10, 10}, Color::White(), 1);
    EXPECT_EQ(list.size(), 0u);
}

// A character counts as 0.55 of the font size and a line as 1.2 of it. The longest line sets the
// width, two lines are 2 * 120 = 240 high, and an empty string has no height.
TEST(Text, MeasuresRoughlyByCharacters) {
    EXPECT_FLOAT_EQ(Text::MeasureWidth("LEVEL 12", 100), 8 * 55);
    EXPECT_FLOAT_EQ(Text::MeasureWidth("ab\nabcd", 100), 4 * 55);
    EXPECT_FLOAT_EQ(Text::MeasureWidth("\xC3\xA9t\xC3\xA9", 100), 3 * 55);  // "été": characters, not bytes
    EXPECT_FLOAT_EQ(Text::MeasureHeight("a\nb", 100), 240);
    EXPECT_FLOAT_EQ(Text::MeasureHeight("", 100), 0);
}

}  // namespace

namespace {

struct WrapCase {
    const char* text;
    float width;  // at font size 20 a character measures 11
    const char* wrapped;
};

class TextWraps : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextWraps, AtSpacesToTheWidthKeepingItsOwnBreaks) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(Engine::UI::Text::Wrap(c.text, 20, c.width), c.wrapped);
}

// "Hold to sink," is 13 characters, 143 wide, and fits into 150; adding " lift" makes 198, so the
// break replaces that space. A double space becomes one, and a word wider than the limit (11 * 11
// = 121 against 50) stays whole on its own line.
INSTANTIATE_TEST_SUITE_P(
    Text, TextWraps,
    ::testing::Values(WrapCase{"Hold to sink", 200, "Hold to sink"},
                      WrapCase{"Hold to sink, lift to stop", 150, "Hold to sink,\nlift to stop"},
                      WrapCase{"one  two", 200, "one two"},
                      WrapCase{"unbreakable word", 50, "unbreakable\nword"},
                      WrapCase{"kept\nbreak here", 200, "kept\nbreak here"}, WrapCase{"", 100, ""}));

}  // namespace
