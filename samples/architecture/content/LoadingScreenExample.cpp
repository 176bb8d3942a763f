/*
 * Builds the cover as a root with its own canvas, a stretched background and a centred title.
 * Register files the builder under the path that LoadingScreen itself declares, so the two cannot
 * drift apart.
 */
#include "content/LoadingScreenExample.h"

#include "content/StyleExample.h"
#include "content/UIBuildExample.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Sprites.h"
#include "framework/LoadingScreen.h"
#include "framework/LoadingScreenVisualDefault.h"

namespace Orvex::Samples::Architecture::Content::LoadingScreenExample {

namespace {

using Engine::UI::RectLayout;
using namespace UIBuildExample;
namespace Style = StyleExample;

// Above the interface's layers.
constexpr int kCoverSortingOrder = 100;

std::unique_ptr<Engine::Node> BuildLoadingScreen() {
    auto root = std::make_unique<Engine::Node>(Orvex::Core::Loadging::LoadingScreen::kTemplatePath);
    root->AddComponent<Orvex::Core::Loadging::LoadingScreenVisualDefault>();
    // Interface layers sort at ten times their layer value, so 100 stays above them as long as
    // those values are below 10.
    root->AddComponent<Engine::UI::Canvas>(kCoverSortingOrder);
    // It swallows taps while it is up.
    root->AddComponent<Engine::UI::GraphicRaycaster>();
    // Rect is given one colour; replacing bottom adds the second, so the background has different
    // top and bottom colours.
    Engine::UI::Sprite background = Engine::UI::Sprites::Rect(Style::kBackgroundTop);
    background.bottom = Style::kBackgroundBottom;
    Picture(Node(*root, "Background", RectLayout::Stretch()), background, true);
    Label(Node(*root, "Title", RectLayout::At({0.5f, 0.5f}, {1000, 140})), "Orvex sample", Style::kTitleSize,
          Style::kText);
    return root;
}

}  // namespace

void Register() {
    Engine::Resources::RegisterTemplate(Orvex::Core::Loadging::LoadingScreen::kTemplatePath,
                                        BuildLoadingScreen);
}

}  // namespace Orvex::Samples::Architecture::Content::LoadingScreenExample
