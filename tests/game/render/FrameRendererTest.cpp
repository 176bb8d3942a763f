// The frame as the player sees it, read from the draw list: the loading title fading into the game,
// the stage drawn on after the win destroyed it, the celebration over the UI, shards over the ball,
// the hit's shake and veil, the turning pieces' guides and the whole height of a tall screen.

#include "game/render/FrameRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/Content.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Screen.h"
#include "engine/render/DrawList.h"
#include "framework/Game.h"
#include "game/architecture/SceneConfigGravlo.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/BreakableObstacle.h"
#include "game/gameplay/CameraFollow.h"
#include "game/gameplay/EndOfStage.h"
#include "game/gameplay/Rotator.h"
#include "game/gameplay/StageInteractor.h"
#include "game/gameplay/StageObject.h"
#include "game/render/WorldPalette.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/content/HeadlessMainScene.h"
#include "support/engine/FixtureContent.h"

namespace {

using Engine::Render::Color;
using Engine::Render::DrawCommand;
using Engine::Render::DrawList;
using Engine::Render::ShapeCommand;
using Engine::Render::TextCommand;
using Orvex::Architecture::Game;
namespace Palette = Gravlo::Render::WorldPalette;

// Compares each colour channel with a tolerance of 0.02 and leaves alpha out, so a fading or
// translucent shape still matches. A caller that cares about opacity has to test alpha itself.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

// The index of the first command from `from` on that matches.
std::optional<std::size_t> Find(const DrawList& list, const std::function<bool(const DrawCommand&)>& match,
                                std::size_t from = 0) {
    // The search includes `from` itself and returns nothing when `from` is past the end. The tests
    // read list order as drawing order: a match found from another command's index on is drawn
    // over that command.
    for (std::size_t i = from; i < list.size(); ++i)
        if (match(list[i])) return i;
    // An empty optional means no match. Index 0 is a valid result, so test the optional and not
    // the number in it.
    return std::nullopt;
}
// Looks at the bottom colour of the fill and wants alpha above 0.5, so a faint shape of the same
// colour does not count. The colour is captured by value because the returned function outlives
// the parameter.
std::function<bool(const DrawCommand&)> FilledWith(Color color) {
    return [color](const DrawCommand& command) {
        const auto* shape = std::get_if<ShapeCommand>(&command);
        return shape && Near(shape->fill.bottom, color) && shape->fill.bottom.a > 0.5f;
    };
}
std::function<bool(const DrawCommand&)> Text(const std::string& text) {
    return [text](const DrawCommand& command) {
        const auto* label = std::get_if<TextCommand>(&command);
        return label && label->text == text;
    };
}

// The one renderer lives as long as the test, so whatever it keeps from one Build to the next is
// part of what is tested. Time moves only through Frame and Seconds; Build draws the moment as it
// stands.
class Frames : public Testing::HeadlessMainScene {
protected:
    // Each call fills a new list, so an index found in one list must not be used with another.
    DrawList Build() {
        DrawList list;
        renderer.Build(list);
        return list;
    }
    // Needs a live stage: after a win and one more frame currentStage is empty and must not be
    // dereferenced.
    static Gravlo::Gameplay::StageObject& Stage() {
        return *Game::GetInteractor<Gravlo::Gameplay::StageInteractor>()->currentStage;
    }
    static Gravlo::Gameplay::BallObject& Ball() {
        return *Engine::Scene::Active().FindFirst<Gravlo::Gameplay::BallObject>();
    }
    // Where the ball's way is drawn this frame (a shaken world moves it).
    static float WayX(const DrawList& list) {
        // The way is recognised by its size alone, exactly 140 wide and taller than 1920. At rest
        // its x is 470, which puts its middle at 470 + 70 = 540, half of a 1080 wide screen.
        const auto way = Find(list, [](const DrawCommand& command) {
            const auto* shape = std::get_if<ShapeCommand>(&command);
            return shape && shape->bounds.width == 140 && shape->bounds.height > 1920;
        });
        return way ? std::get<ShapeCommand>(list[*way]).bounds.x : -1;
    }

    Gravlo::Render::FrameRenderer renderer;
};

TEST_F(Frames, AWonStageStaysDrawnUntilTheNextOneAndConfettiFallsOverThePopup) {
    // The list is dropped, but the call is needed: the renderer has to see the stage while it
    // still exists to go on drawing it after it is destroyed.
    Build();
    Stage().endOfStage->OnBallTrigerred(Ball());
    Frame();  // the stage object is destroyed at the end of this frame
    ASSERT_FALSE(Game::GetInteractor<Gravlo::Gameplay::StageInteractor>()->currentStage);
    DrawList list = Build();
    EXPECT_TRUE(Find(list, FilledWith(Palette::kEnd))) << "the end band is still there";
    EXPECT_TRUE(Find(list, FilledWith(Palette::kBreakable))) << "and the rest of the stage";

    Seconds(0.5);
    list = Build();
    const auto nextButton = Find(list, Text("NEXT LEVEL"));
    // An assertion that stops the test, because the index is dereferenced below.
    ASSERT_TRUE(nextButton) << "the win popup is up";
    EXPECT_TRUE(Find(list, FilledWith(Palette::kEnd))) << "the won stage under its dim";
    // A confetti piece is told apart by shape as well as colour: four corners and less than 30
    // wide, which keeps larger shapes in the primary colour from matching.
    const auto celebrated = [](const DrawCommand& command) {
        const auto* shape = std::get_if<ShapeCommand>(&command);
        return shape && shape->kind == Engine::Render::ShapeKind::Polygon && shape->points.size() == 4 &&
               shape->bounds.width < 30 && Near(shape->fill.top, Palette::kPrimary);
    };
    // Starting at the button's label means that a match comes later in the list, hence over the
    // popup. The label itself is a text command and cannot match.
    EXPECT_TRUE(Find(list, celebrated, *nextButton)) << "confetti over the popup";

    // Now 3.5 seconds after the popup's win, the whole list is searched, so no piece may be left
    // either under or over the popup.
    Seconds(3);
    EXPECT_FALSE(Find(Build(), celebrated)) << "and then it has fallen";
}

TEST_F(Frames, ShardsOfABreakFlyOverTheBall) {
    auto* breakable = Stage().node().GetComponentInChildren<Gravlo::Gameplay::BreakableObstacle>();
    ASSERT_NE(breakable, nullptr);
    // Brought to the ball, so both are on screen.
    breakable->transform().SetPosition(Ball().ballObject->transform().position());
    // Called after the move, so the piece breaks at the ball's position. The handler is called
    // directly in place of a physics contact.
    breakable->OnBallTrigerred(Ball());
    Frame();
    // This list is not checked. The one that is checked is built 0.1 seconds later, with the
    // shards in flight.
    Build();
    Seconds(0.1);
    const DrawList list = Build();
    // The ball is located by its shadow, a black ellipse at a quarter alpha. The colours are
    // compared exactly here, since Near would ignore the alpha that sets the shadow apart.
    const auto ballShadow = Find(list, [](const DrawCommand& command) {
        const auto* shape = std::get_if<ShapeCommand>(&command);
        return shape && shape->kind == Engine::Render::ShapeKind::Ellipse &&
               shape->fill.top == Color::Black().WithAlpha(0.25f);
    });
    ASSERT_TRUE(ballShadow);
    EXPECT_TRUE(Find(list, FilledWith(Palette::kBreakable), *ballShadow)) << "a shard after the ball";
}

TEST_F(Frames, AHitShakesTheWorldForAFifthOfASecondAndFlashesIt) {
    EXPECT_FLOAT_EQ(WayX(Build()), 470);
    EndLiveStage(false);
    Frame();
    // The veil is looked up in this list, while the shake is measured one frame later in a list of
    // its own.
    const DrawList hit = Build();
    Frame();
    EXPECT_NE(WayX(Build()), 470) << "shaken";
    // Alpha is not checked, so a translucent veil counts. The width of at least 1080 keeps
    // ordinary hazards of the same colour out.
    const auto veil = Find(hit, [](const DrawCommand& command) {
        const auto* shape = std::get_if<ShapeCommand>(&command);
        return shape && shape->bounds.width >= 1080 && Near(shape->fill.top, Palette::kHazard);
    });
    EXPECT_TRUE(veil) << "a red veil over the world";
    // A little more than the fifth of a second the shake lasts, after which the way must be back
    // at exactly 470.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(WayX(Build()), 470) << "and still again";
}

// Frames of a stage with every piece kind, a turning one among them.
class FramesOfEveryPiece : public Frames {
protected:
    // Gives the scene a generated content folder, with the list of every piece kind in it twice.
    // The folder object is a member so that it lasts as long as the test.
    std::filesystem::path ContentFolder() override {
        fixture = std::make_unique<Testing::FixtureFolder>(
            std::vector<std::string>(2, Testing::kEveryPieceKindPieces));
        return fixture->content();
    }
    std::unique_ptr<Testing::FixtureFolder> fixture;
};

TEST_F(FramesOfEveryPiece, ATurningPieceShowsItsHub) {
    const auto* rotor = Stage().node().GetComponentInChildren<Gravlo::Gameplay::Rotator>();
    ASSERT_NE(rotor, nullptr);
    auto* camera = Engine::Scene::Active().FindFirst<Gravlo::Gameplay::CameraFollow>();
    const auto hubShown = [](const DrawCommand& command) {
        const auto* shape = std::get_if<ShapeCommand>(&command);
        return shape && shape->kind == Engine::Render::ShapeKind::Ellipse &&
               Near(shape->fill.top, Palette::kHub);
    };
    // Checked before the camera moves, to show that nothing on the opening screen passes for a
    // hub.
    EXPECT_FALSE(Find(Build(), hubShown)) << "far below, not drawn";
    // No frame runs between this move and the Build, so the camera's own following cannot change
    // the position first.
    camera->transform().SetPosition({0, rotor->transform().position().y, -10});
    const DrawList list = Build();
    const auto hub = Find(list, hubShown);
    ASSERT_TRUE(hub);
    // The hub is where a stage tells the player to wait: none of its rings may read as a hazard.
    const Engine::Vec2 centre = std::get<ShapeCommand>(list[*hub]).bounds.center();
    int rings = 0;
    for (const DrawCommand& command : list) {
        const auto* shape = std::get_if<ShapeCommand>(&command);
        // A ring is an ellipse at most 60 wide whose centre lies within 1 of the hub's on both
        // axes. Wider ellipses and those centred elsewhere are passed over.
        if (!shape || shape->kind != Engine::Render::ShapeKind::Ellipse || shape->bounds.width > 60) continue;
        const Engine::Vec2 d = shape->bounds.center() - centre;
        if (std::abs(d.x) > 1 || std::abs(d.y) > 1) continue;
        ++rings;
        EXPECT_FALSE(Palette::InHazardFamily(shape->fill.top))
            << "a hub ring " << shape->bounds.width << " wide";
    }
    EXPECT_GE(rings, 2);
}

TEST_F(Frames, ATallScreenIsDrawnFromTopToBottom) {
    Engine::Screen::Set(2340);
    const DrawList list = Build();
    // The sky has to be the first command, under everything else; std::get throws if that command
    // is not a shape.
    const auto& sky = std::get<ShapeCommand>(list[0]);
    EXPECT_LE(sky.bounds.y, 0);
    EXPECT_GE(sky.bounds.yMax(), 2340);
}

// Built before the game starts, so it sees the loading screen hide.
TEST(LoadingFrames, TheTitleShowsFromTheFirstFrameAndFadesIntoTheGame) {
    auto& platform = Platform::Headless::HeadlessPlatform::Install();
    static_cast<void>(platform);
    Gravlo::Content::RegisterAll(Gravlo::Content::DefaultContentFolder());
    Gravlo::Render::FrameRenderer renderer;
    Engine::SceneLoader::Load(Gravlo::Architecture::SceneConfigGravlo::kSceneName);
    // This list is reused for every Build below. The last check, that the title is gone, relies on
    // Build replacing the earlier commands.
    DrawList list;
    Engine::Runtime::Tick(1.0f / 60);
    renderer.Build(list);
    const auto title = Find(list, Text("GRAVLO"));
    ASSERT_TRUE(title) << "the game's name on the first frame";
    EXPECT_EQ(std::get<TextCommand>(list[*title]).color.a, 1.0f);

    while (Game::state() != Orvex::Architecture::State::Initialized) Engine::Runtime::Tick(1.0f / 60);
    renderer.Build(list);
    ASSERT_TRUE(Find(list, Text("GRAVLO"))) << "the title stays a moment";
    ASSERT_TRUE(Find(list, Text("LEVEL 1"))) << "over the game";
    // The lower index is drawn first, so the title lies over the level label.
    EXPECT_LT(*Find(list, Text("LEVEL 1")), *Find(list, Text("GRAVLO")));
    // Ten frames are about 0.17 seconds, halfway through the fade, so the alpha must lie strictly
    // between 0 and 1.
    for (int frame = 0; frame < 10; ++frame) Engine::Runtime::Tick(1.0f / 60);
    renderer.Build(list);
    const float fading = std::get<TextCommand>(list[*Find(list, Text("GRAVLO"))]).color.a;
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f);
    // With the ten before, 25 frames or about 0.42 seconds have passed, beyond the third of a
    // second the title may last.
    for (int frame = 0; frame < 15; ++frame) Engine::Runtime::Tick(1.0f / 60);
    renderer.Build(list);
    EXPECT_FALSE(Find(list, Text("GRAVLO"))) << "gone after a third of a second";
}

}  // namespace
