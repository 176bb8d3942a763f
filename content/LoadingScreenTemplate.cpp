/*
 * Builds the loading screen as a node tree in code and registers the builder under the template
 * path the framework's LoadingScreen uses. The root carries the visual, canvas and raycaster
 * components; below it lie a full-size background and a title layer with the ball, the texts and
 * the progress bar. Ball and bar sizes derive from the constants at the top, so changing one keeps
 * the proportions.
 */
#include "content/LoadingScreenTemplate.h"

#include "content/ui/UIBuild.h"
#include "content/ui/UIPalette.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Sprites.h"
#include "framework/LoadingScreen.h"
#include "framework/LoadingScreenVisualDefault.h"
#include "game/ui/UILoadingProgress.h"

namespace Gravlo::Content {

namespace {

using Engine::Render::Color;
using Engine::UI::RectLayout;
using namespace UIBuild;

// Over every other canvas while the game comes up.
constexpr int kSortingOrder = 100;
constexpr float kBallSize = 280;
constexpr float kBarWidth = 420;
constexpr float kProgressBarHeight = 16;

// The game's ball, large, with a glow behind it and a shine on it.
void AddBall(Engine::Node& parent) {
    // The glow is 280 * 1.7 = 476 across and shares the ball's centre, so it shows 98 units beyond
    // the edge all round. It is added before the ball to lie behind it.
    Engine::Node& glow =
        Rect(parent, "Glow", RectLayout::At({0.5f, 0.5f}, {kBallSize * 1.7f, kBallSize * 1.7f}, {0, -200}));
    AddImage(glow, Engine::UI::Sprites::Circle(Color::FromRgb(0x5B7CFF, 0.14f)));
    Engine::UI::Sprite ball = Engine::UI::Sprites::Circle(Color::FromRgb(0x8FA5FF));
    ball.bottom = Color::FromRgb(0x4A66E0);
    ball.outlineColor = Color::FromRgb(0x2A3C9E);
    ball.outlineThickness = 8;
    Engine::Node& body =
        Rect(parent, "Ball", RectLayout::At({0.5f, 0.5f}, {kBallSize, kBallSize}, {0, -200}));
    AddImage(body, ball);
    // Band and shine are children of the ball with sizes taken from kBallSize, so they follow it
    // when it moves or is resized. The band is 56 high with a corner radius of 28, half its
    // height, which makes its ends round.
    AddImage(Rect(body, "Band", RectLayout::At({0.5f, 0.5f}, {kBallSize * 0.92f, kBallSize * 0.2f})),
             Engine::UI::Sprites::RoundedRect(UIPalette::kText, kBallSize * 0.1f));
    AddImage(Rect(body, "Shine", RectLayout::At({0.3f, 0.26f}, {kBallSize * 0.24f, kBallSize * 0.16f})),
             Engine::UI::Sprites::Circle(UIPalette::kText.WithAlpha(0.55f)));
}

// A thin line that fills as the game comes up.
void AddProgress(Engine::Node& parent) {
    Engine::Node& bar =
        Rect(parent, "Progress", RectLayout::At({0.5f, 0.5f}, {kBarWidth, kProgressBarHeight}, {0, 290}));
    AddImage(bar, Engine::UI::Sprites::RoundedRect(UIPalette::kSecondaryText.WithAlpha(0.2f),
                                                   kProgressBarHeight / 2));
    Engine::UI::Sprite gold = Engine::UI::Sprites::RoundedRect(UIPalette::kGold, kProgressBarHeight / 2);
    // The progress component gets a pointer to the fill image, not a copy. The image sits in a
    // child of the bar, so both belong to the same tree.
    bar.AddComponent<UI::UILoadingProgress>().fill =
        &AddImage(Rect(bar, "Fill", RectLayout::Stretch()), gold);
}

std::unique_ptr<Engine::Node> BuildLoadingScreen() {
    // The root owns everything added below it; the references used while building stay valid
    // because the nodes live in the tree that is returned.
    auto root = std::make_unique<Engine::Node>(Orvex::Core::Loadging::LoadingScreen::kTemplatePath);
    root->AddComponent<Orvex::Core::Loadging::LoadingScreenVisualDefault>();
    root->AddComponent<Engine::UI::Canvas>(kSortingOrder);
    root->AddComponent<Engine::UI::GraphicRaycaster>();
    // Opaque, and it takes every touch while the game is not ready for them.
    Engine::UI::Sprite sky = Engine::UI::Sprites::Rect(UIPalette::kBackgroundTop);
    sky.bottom = UIPalette::kBackgroundBottom;
    AddImage(Rect(*root, "Background", RectLayout::Stretch()), sky, true);

    // Only the title layer has the SafeArea component. The background is its sibling, so the sky
    // can still reach the screen edges.
    Engine::Node& title = Rect(*root, "Title", RectLayout::Stretch());
    title.AddComponent<Engine::UI::SafeArea>();
    AddBall(title);
    AddLabel(title, "Name", RectLayout::At({0.5f, 0.5f}, {900, 170}, {0, 70}), "GRAVLO", 150,
             UIPalette::kText);
    AddLabel(title, "Tagline", RectLayout::At({0.5f, 0.5f}, {900, 70}, {0, 160}),
             "Hold to sink, lift to stop", UIPalette::kCounterSize, UIPalette::kSecondaryText);
    AddProgress(title);
    return root;
}

}  // namespace

void RegisterLoadingScreenTemplate() {
    // Passes the function itself, so no node is built by this call.
    Engine::Resources::RegisterTemplate(Orvex::Core::Loadging::LoadingScreen::kTemplatePath,
                                        BuildLoadingScreen);
}

}  // namespace Gravlo::Content
