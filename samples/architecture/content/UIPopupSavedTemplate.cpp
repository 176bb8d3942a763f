#include "content/UIPopupSavedTemplate.h"

#include "UIPopupSaved.h"
#include "content/StyleExample.h"
#include "content/UIBuildExample.h"
#include "engine/Animator.h"
#include "engine/PopupAnimation.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"

namespace Orvex::Samples::Architecture::Content::UIPopupSavedTemplate {

namespace {

using Engine::UI::RectLayout;
using namespace UIBuildExample;
namespace Style = StyleExample;

constexpr const char* kPanel = "Panel";

// In: the panel grows from 0.85 with a slight overshoot while the whole popup fades in. Out: the
// panel shrinks to 0.9 while it fades, and the last instant raises the event that hides the popup.
void AddAnimator(Engine::Node& root) {
    auto& animator = root.AddComponent<Engine::Animator>();
    // Real time, so a paused game still gets its popup.
    animator.useUnscaledTime = true;
    Engine::AnimationClip show("Show");
    show.Alpha(0, 1, UIPopupSaved::kShowSeconds, Engine::Ease::OutQuad)
        .Of(kPanel)
        .Scale(0.85f, 1, UIPopupSaved::kShowSeconds, Engine::Ease::OutBack);
    Engine::AnimationClip hide("Hide");
    hide.Alpha(1, 0, UIPopupSaved::kHideSeconds, Engine::Ease::InQuad)
        .Of(kPanel)
        .Scale(1, 0.9f, UIPopupSaved::kHideSeconds, Engine::Ease::InQuad)
        .Event(UIPopupSaved::kHideSeconds, std::string(Engine::PopupAnimation::kHiddenEvent));
    // The first state plays each time the popup's node is switched on; UIElementAnim::Hide sets "hide".
    animator.AddState("Show", std::move(show));
    animator.AddState("Hide", std::move(hide));
    animator.AddTransitionFromAnyState("Hide", {Engine::Animator::Condition::Trigger("hide")});
}

Engine::UI::Button& AddOkButton(Engine::Node& panel) {
    Engine::Node& node = Node(panel, "ButtonOk", RectLayout::At({0.5f, 1}, {480, 150}, {0, -70}));
    Picture(node, Engine::UI::Sprites::ButtonPrimary(), true);
    Label(Node(node, "Label", RectLayout::Stretch()), "OK", Style::kButtonLabelSize, Style::kText);
    return node.AddComponent<Engine::UI::Button>();
}

std::unique_ptr<Engine::Node> BuildPopup() {
    auto root = std::make_unique<Engine::Node>("UIPopupSaved");
    root->SetActive(false);
    root->AddComponent<Engine::UI::RectTransform>(RectLayout::Stretch());
    // What the animator fades.
    root->AddComponent<Engine::UI::CanvasGroup>();
    AddAnimator(*root);
    auto& popup = root->AddComponent<UIPopupSaved>();
    popup.SetLayer(Orvex::UI::Layer::Popup);
    popup.animator = root->GetComponent<Engine::Animator>();

    // It catches every tap that misses the panel, so nothing on the screen below takes one.
    Picture(Node(*root, "Dim", RectLayout::Stretch()), Engine::UI::Sprites::Rect(Style::kDim), true);
    Engine::Node& panel = Node(*root, kPanel, RectLayout::At({0.5f, 0.5f}, {860, 760}));
    Picture(panel, Engine::UI::Sprites::Panel(), true);

    Engine::Node& badge = Node(panel, "Badge", RectLayout::At({0.5f, 0}, {150, 150}, {0, 60}));
    Picture(badge, Engine::UI::Sprites::Circle(Style::kSuccess));
    Label(Node(badge, "Tick", RectLayout::Stretch()), "✓", Style::kValueSize * 1.4f, Style::kText);
    Label(Node(panel, "Title", RectLayout::At({0.5f, 0}, {760, 120}, {0, 230})), "Saved", Style::kTitleSize,
          Style::kText);
    Engine::Node& saved = Node(panel, "Saved", RectLayout::At({0.5f, 0}, {760, 110}, {0, 365}));
    Picture(saved, Engine::UI::Sprites::RoundedRect(Style::kFieldFill.WithAlpha(0.55f), 24));
    popup.savedLabel = &Label(Node(saved, "SavedText", RectLayout::Stretch(24, 0, 24, 0)), "",
                              Style::kCaptionSize, Style::kText);
    popup.buttonClose = &AddOkButton(panel);
    return root;
}

}  // namespace

void Register() {
    Engine::Resources::RegisterTemplate(kPath, BuildPopup);
}

}  // namespace Orvex::Samples::Architecture::Content::UIPopupSavedTemplate
