/*
 * Builds the node trees of two ad popups, one shown while a video loads and one for when none
 * could be loaded, and registers a builder for each under its resource path. Both share the panel
 * size, the title-and-message block and the close button. The loading popup holds two such blocks
 * in the same place, with the failure block switched off at first, and its component gets pointers
 * to both.
 */
#include "content/ui/AdPopupTemplates.h"

#include <string>

#include "content/ui/PopupBuild.h"
#include "content/ui/UIBuild.h"
#include "content/ui/UIPalette.h"
#include "engine/Animator.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "game/ui/UIPopupADLoadFailed.h"
#include "game/ui/UIPopupADLoading.h"

namespace Gravlo::Content {

namespace {

using Engine::UI::RectLayout;
using namespace UIBuild;

constexpr float kAdPanelWidth = 840;
constexpr float kAdPanelHeight = 700;
constexpr int kDotCount = 3;
constexpr float kDotSize = 64;
constexpr float kDotSpacing = 96;
// Must cover the last dot's delay and its two beats: 2 * 0.2 + 2 * 0.25 = 0.9, which leaves 0.1 of
// rest. More dots or longer beats need a longer lap, or that closing rest would turn negative.
constexpr float kDotLap = 1.0f;
constexpr float kDotStagger = 0.2f;
constexpr float kDotBeat = 0.25f;
constexpr float kDotRest = 0.6f;
// Shorter than the ad service's own wait, so the player may give up first.
constexpr float kTimeWithoutCloseButton = 3;

// One lap of a dot: it rests small, swells and shrinks on its beat, and rests again; the dots share
// the lap length so they stay in step, one after another.
Engine::AnimationClip DotLap(int index) {
    // For index 1 the dot rests until 0.2, swells until 0.45, shrinks until 0.7 and rests for the
    // remaining 0.3.
    const float beat = static_cast<float>(index) * kDotStagger;
    Engine::AnimationClip clip("Pulse");
    // The first dot starts its beat at once, so it gets no opening rest, which would have zero
    // length.
    if (beat > 0) clip.Scale(kDotRest, kDotRest, beat);
    clip.Scale(kDotRest, 1, kDotBeat, Engine::Ease::OutQuad, beat)
        .Scale(1, kDotRest, kDotBeat, Engine::Ease::InQuad, beat + kDotBeat)
        .Scale(kDotRest, kDotRest, kDotLap - (beat + 2 * kDotBeat), Engine::Ease::Linear, beat + 2 * kDotBeat)
        .Loop();
    return clip;
}

void AddLoadingDots(Engine::Node& parent) {
    Engine::Node& row =
        Rect(parent, "Dots", RectLayout::At({0.5f, 0}, {kDotSpacing * kDotCount, kDotSize * 1.5f}, {0, 420}));
    for (int i = 0; i < kDotCount; ++i) {
        // Centres the row on its middle: three dots land at -96, 0 and 96.
        const float x = (static_cast<float>(i) - (kDotCount - 1) * 0.5f) * kDotSpacing;
        Engine::Node& dot = Rect(row, "Dot" + std::to_string(i + 1),
                                 RectLayout::At({0.5f, 0.5f}, {kDotSize, kDotSize}, {x, 0}));
        AddImage(dot, Engine::UI::Sprites::Circle(UIPalette::kGold));
        auto& animator = dot.AddComponent<Engine::Animator>();
        // Keeps the dots pulsing when the game's time is slowed or stopped.
        animator.useUnscaledTime = true;
        animator.AddState("Pulse", DotLap(i));
    }
}

// Stretches over the whole panel, so two blocks on one panel overlap and just one should be active
// at a time.
Engine::Node& AddContent(Engine::Node& panel, const char* name, const char* title, const char* message) {
    Engine::Node& content = Rect(panel, name, RectLayout::Stretch());
    AddLabel(content, "Title", RectLayout::At({0.5f, 0}, {760, 120}, {0, 80}), title,
             UIPalette::kLevelLabelSize, UIPalette::kText);
    AddLabel(content, "Message", RectLayout::At({0.5f, 0}, {760, 130}, {0, 190}), message,
             UIPalette::kCounterSize, UIPalette::kSecondaryText);
    return content;
}

// Anchored to the bottom edge and raised by 80. The name is a parameter because each popup gives
// its button its own.
Engine::UI::Button& AddCloseButton(Engine::Node& parent, const char* name) {
    return AddButton(parent, name, RectLayout::At({0.5f, 1}, {480, 150}, {0, -80}),
                     Engine::UI::Sprites::ButtonPrimary(), "CLOSE");
}

std::unique_ptr<Engine::Node> BuildAdLoading() {
    auto root = PopupBuild::PopupRoot("UIPopupADLoading", false);
    auto& popup = PopupBuild::AddAnimatedPopup<UI::UIPopupADLoading>(*root, false);
    popup.timeWithoutCloseButton = kTimeWithoutCloseButton;
    Engine::Node& panel = PopupBuild::AddDimAndPanel(*root, {kAdPanelWidth, kAdPanelHeight});

    Engine::Node& loading =
        AddContent(panel, "ContentLoading", "LOADING VIDEO", "Your new skin is\non its way!");
    AddLoadingDots(loading);
    popup.goContentLoading = &loading;

    Engine::Node& failed =
        AddContent(panel, "ContentFailed", "NO VIDEO", "The video is not ready.\nTry again later!");
    // Starts hidden so that the loading text shows alone. The close button is a child of this
    // block and is hidden with it.
    failed.SetActive(false);
    popup.buttonClose = &AddCloseButton(failed, "ButtonCloseAdLoading");
    popup.goContentFailed = &failed;
    return root;
}

// Has a single block that is visible from the start, so there is nothing to switch and no delay to
// set.
std::unique_ptr<Engine::Node> BuildAdLoadFailed() {
    auto root = PopupBuild::PopupRoot("UIPopupADLoadFailed", false);
    auto& popup = PopupBuild::AddAnimatedPopup<UI::UIPopupADLoadFailed>(*root, false);
    Engine::Node& panel = PopupBuild::AddDimAndPanel(*root, {kAdPanelWidth, kAdPanelHeight});
    Engine::Node& content =
        AddContent(panel, "Content", "NO VIDEO", "No video could be loaded.\nTry again later!");
    popup.buttonClose = &AddCloseButton(content, "ButtonCloseAdLoadFailed");
    return root;
}

}  // namespace

// Hands over the functions, not finished trees, so each popup's nodes are made by its builder when
// the path is asked for.
void RegisterAdPopupTemplates() {
    Engine::Resources::RegisterTemplate(PopupBuild::ElementPath("UIPopupADLoading"), BuildAdLoading);
    Engine::Resources::RegisterTemplate(PopupBuild::ElementPath("UIPopupADLoadFailed"), BuildAdLoadFailed);
}

}  // namespace Gravlo::Content
