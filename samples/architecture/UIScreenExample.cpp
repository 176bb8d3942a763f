/*
 * Connects the text field, the save button and two labels to the stored text. Showing the screen
 * fills label and field from the repository; while it is enabled, a button press or a submit leads
 * to Save, and each edit leads to OnTextChanged. Save passes the typed text to the interactor and
 * shows the outcome, while OnTextChanged only compares the edit with the repository's text and
 * stores nothing.
 */
#include "UIScreenExample.h"

#include <string>

#include "DummyInteractor.h"
#include "DummyRepository.h"
#include "UIPopupSaved.h"
#include "content/StyleExample.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UITraversal.h"
#include "framework/ArchitectureExtentions.h"
#include "framework/Game.h"
#include "framework/IScene.h"
#include "framework/ISceneManager.h"
#include "framework/ui/IUIController.h"
#include "framework/ui/UIExtentions.h"

namespace Orvex::Samples::Architecture {

using Orvex::Architecture::Game;
using Orvex::Architecture::Extentions::ArchitectureExtentions;
using Orvex::Architecture::Extentions::UIExtentions;
namespace Style = Content::StyleExample;

void UIScreenExample::OnPreShow() {
    const std::string& stored = ArchitectureExtentions::GetRepository<DummyRepository>(*this)->text();
    ShowStored(stored);
    textField->SetTextWithoutNotify(stored);
    statusLabel->text.clear();
}

// Every subscription made here has its counterpart in OnDisabled. Keep the two in step, or a
// handler would be added again each time the screen is enabled.
void UIScreenExample::OnEnabled() {
    UIExtentions::AddListener(*buttonSave, this, &UIScreenExample::Save);
    textField->onValueChanged.Subscribe(this, &UIScreenExample::OnTextChanged);
    textField->onSubmit.Subscribe(this, &UIScreenExample::OnTextSubmitted);
}

void UIScreenExample::OnDisabled() {
    UIExtentions::RemoveListener(*buttonSave, this, &UIScreenExample::Save);
    textField->onValueChanged.Unsubscribe(this, &UIScreenExample::OnTextChanged);
    textField->onSubmit.Unsubscribe(this, &UIScreenExample::OnTextSubmitted);
}

void UIScreenExample::Save() {
    // The rule is the interactor's: the screen hands it the typed text and shows what came of it.
    const DummyInteractor::SaveResult result = GetInteractor<DummyInteractor>()->SaveText(textField->text());
    using Outcome = DummyInteractor::SaveResult::Outcome;
    // Both failing outcomes leave here, before the label, the field or the popup is touched.
    if (result.outcome != Outcome::Saved) {
        ShowStatus(result.outcome == Outcome::Blank ? kBlankText : "Not saved: " + result.failure,
                   Style::kError);
        return;
    }
    ShowStored(result.text);
    // The field takes the text from the result, so it matches the label even where that differs
    // from what was typed. No notification is sent, so OnTextChanged does not run for this write.
    textField->SetTextWithoutNotify(result.text);
    ShowStatus(kSavedText, Style::kSuccess);
    Game::sceneManager()->sceneActual()->uiController()->ShowElement<UIPopupSaved>()->ShowSaved(result.text);
}

// Compares with the repository on each change instead of keeping a flag. With "abc" stored, typing
// "abcd" shows the unsaved status, and deleting the "d" clears it again.
void UIScreenExample::OnTextChanged(const std::string& text) {
    const bool unsaved = text != ArchitectureExtentions::GetRepository<DummyRepository>(*this)->text();
    if (unsaved)
        ShowStatus(kUnsavedText, Style::kSecondaryText);
    else
        statusLabel->text.clear();
}

void UIScreenExample::OnTextSubmitted(const std::string&) {
    Save();
}

void UIScreenExample::ShowStored(const std::string& text) {
    storedLabel->text = text;
    // A long text gets a smaller size rather than running out of its box.
    const auto box = Engine::UI::UITraversal::LayoutRectOf(storedLabel->node());
    // Measured at the style's full size, not the label's current one, so a size reduced for an
    // earlier long text does not carry over. A text 400 wide in a box 300 wide gets three quarters
    // of the full size.
    const float width = Engine::UI::TextMetrics::Width(text, Style::kValueSize);
    storedLabel->fontSize =
        box && width > box->width ? Style::kValueSize * box->width / width : Style::kValueSize;
}

void UIScreenExample::ShowStatus(const std::string& text, Engine::Render::Color color) {
    statusLabel->text = text;
    statusLabel->color = color;
}

}  // namespace Orvex::Samples::Architecture
