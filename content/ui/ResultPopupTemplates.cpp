/*
 * Registers the win and defeat popups, which share one builder and differ in their ResultLook,
 * their button member and their sound. BuildResultPopup makes the whole tree and fills in the
 * component's references; each registered function then adds what is particular to its popup. The
 * win popup alone gets a skin progress bar, in a gap the shared layout leaves between stars and
 * button.
 */
#include "content/ui/ResultPopupTemplates.h"

#include <string>

#include "content/gameplay/GameplaySounds.h"
#include "content/ui/PopupBuild.h"
#include "content/ui/SkinResultsTemplate.h"
#include "content/ui/UIBuild.h"
#include "content/ui/UIPalette.h"
#include "engine/AudioClip.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprites.h"
#include "game/ui/UIPopupDefeat.h"
#include "game/ui/UIPopupWin.h"

namespace Gravlo::Content {

namespace {

using Engine::UI::RectLayout;
using namespace UIBuild;

constexpr int kStarCount = 3;
constexpr float kResultStarSize = 190;
constexpr float kStarSpacing = 230;
constexpr float kResultPanelWidth = 880;
constexpr float kResultPanelHeight = 1060;
constexpr float kSkinResultsWidth = 720;

// What differs on screen between the two results; the layout itself is fixed in BuildResultPopup.
struct ResultLook {
    const char* subtitle;
    Engine::Render::Color subtitleColor;
    const char* buttonName;
    const char* buttonLabel;
    Engine::UI::Sprite buttonSprite;
};

// Three star images in a row; the middle one sits a little higher, as on a podium.
void AddStarRow(UI::UIWidgetStarsResults& widget) {
    Engine::Node& row = widget.node();
    for (int i = 0; i < kStarCount; ++i) {
        // Subtracting 1 centres three stars: i = 0, 1, 2 gives x = -230, 0, 230, which leaves 40
        // between stars 190 wide. Another kStarCount needs another offset here and another middle
        // index below.
        const float x = (static_cast<float>(i) - 1) * kStarSpacing;
        const float y = i == 1 ? -24.0f : 0.0f;
        Engine::Node& star = Rect(row, "Star" + std::to_string(i + 1),
                                  RectLayout::At({0.5f, 0.5f}, {kResultStarSize, kResultStarSize}, {x, y}));
        // Stored from left to right, and drawn empty at first.
        widget.starsImages.emplace_back(&AddImage(star, widget.emptyStarImage));
    }
}

// The popup's tree: a dim backdrop that keeps taps from the game, and a panel with the stage number,
// a subtitle, the star row and the one button. The whole popup scales and fades with its animator.
template <class Popup>
std::unique_ptr<Engine::Node> BuildResultPopup(const std::string& name, const ResultLook& look,
                                               Engine::Ref<Engine::UI::Button> Popup::*button) {
    auto root = PopupBuild::PopupRoot(name, true);
    auto& popup = PopupBuild::AddAnimatedPopup<Popup>(*root, true);
    Engine::Node& panel = PopupBuild::AddDimAndPanel(*root, {kResultPanelWidth, kResultPanelHeight});

    popup.textLevelValue = &AddLabel(panel, "TextLevelValue", RectLayout::At({0.5f, 0}, {800, 130}, {0, 90}),
                                     "Level 1", UIPalette::kPopupTitleSize, UIPalette::kText);
    AddLabel(panel, "Subtitle", RectLayout::At({0.5f, 0}, {800, 80}, {0, 230}), look.subtitle,
             UIPalette::kButtonLabelSize, look.subtitleColor);

    Engine::Node& row = Rect(panel, "WidgetStarsResults", RectLayout::At({0.5f, 0}, {760, 260}, {0, 380}));
    auto& stars = row.AddComponent<UI::UIWidgetStarsResults>();
    // Both sprites are set before AddStarRow, which reads emptyStarImage for the stars it makes.
    stars.emptyStarImage = Engine::UI::Sprites::StarEmpty();
    stars.fullStarImage = Engine::UI::Sprites::StarFull();
    AddStarRow(stars);
    popup.widgetStarResults = &stars;

    // The caller names the member that receives the button, since the two popup types call it
    // differently. The button hangs from the panel's foot: its top is at 1060 - 110 - 170 = 780.
    // The star row ends at 380 + 260 = 640, so the win popup's bar, from 648 to 768, just fits.
    popup.*button = &AddButton(panel, look.buttonName, RectLayout::At({0.5f, 1}, {620, 170}, {0, -110}),
                               look.buttonSprite, look.buttonLabel);
    return root;
}

}  // namespace

void RegisterResultPopupTemplates() {
    Engine::Resources::RegisterTemplate(PopupBuild::ElementPath("UIPopupWin"), [] {
        const ResultLook look{"STAGE CLEAR!", UIPalette::kSuccess, "ButtonNextLevel", "NEXT LEVEL",
                              Engine::UI::Sprites::ButtonSuccess()};
        auto root = BuildResultPopup<UI::UIPopupWin>("UIPopupWin", look, &UI::UIPopupWin::buttonNextLevel);
        auto& popup = *root->GetComponent<UI::UIPopupWin>();
        // The clip is loaded when the template is built, not when it is registered.
        popup.sfxWin = Engine::Resources::Load<Engine::AudioClip>(GameplaySounds::WIN);
        // Between the star row and the button.
        popup.widgetSkinResults = &AddSkinResults(
            *root->Find(PopupBuild::kPanel), RectLayout::At({0.5f, 0}, {kSkinResultsWidth, 120}, {0, 648}));
        return root;
    });
    Engine::Resources::RegisterTemplate(PopupBuild::ElementPath("UIPopupDefeat"), [] {
        const ResultLook look{"OUT OF LUCK", UIPalette::kHazardText, "ButtonRestart", "RESTART",
                              Engine::UI::Sprites::ButtonPrimary()};
        auto root =
            BuildResultPopup<UI::UIPopupDefeat>("UIPopupDefeat", look, &UI::UIPopupDefeat::buttonRestart);
        root->GetComponent<UI::UIPopupDefeat>()->sfxDefeat =
            Engine::Resources::Load<Engine::AudioClip>(GameplaySounds::DEFEAT);
        return root;
    });
}

}  // namespace Gravlo::Content
