/*
 * Joins a text buffer, the platform's keyboard session and three authored scene parts into one
 * editable line. Edits flow from TextInput through ApplyEdits into the buffer, and Refresh then
 * writes the buffer's text and caret to the label, placeholder and caret image. The buffer is the
 * only source of truth: the label text is overwritten on every Refresh. While the field has focus,
 * the platform is sent a new Request when the text or caret moves through SetText or typing.
 * Update checks who owns the keyboard before it takes edits, so a field that lost it applies none
 * of them.
 */
#include "engine/ui/TextField.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Node.h"
#include "engine/TextInput.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UITraversal.h"

namespace Engine::UI {

void TextField::SetText(std::string_view text) {
    SetTextNotifying(text, true);
}

void TextField::SetTextWithoutNotify(std::string_view text) {
    SetTextNotifying(text, false);
}

// The old text is copied, since the buffer is about to change under any reference, and setting
// equal text raises nothing. The event comes last, so handlers find the label already up to date.
void TextField::SetTextNotifying(std::string_view text, bool notify) {
    const std::string before = buffer_.text();
    buffer_.SetText(text);
    // Scrolling restarts from the left; the caret is now at the end, so Refresh scrolls a long
    // text right again as far as needed.
    scroll_ = 0;
    if (focused_) TextInput::Update(this, Request());
    Refresh();
    if (notify && buffer_.text() != before) onValueChanged.Raise(buffer_.text());
}

void TextField::SetCharacterLimit(std::size_t limit) {
    const std::string before = buffer_.text();
    buffer_.SetCharacterLimit(limit);
    Refresh();
    if (buffer_.text() != before) onValueChanged.Raise(buffer_.text());
}

void TextField::Focus() {
    if (focused_ || !isActiveAndEnabled() || !interactable) return;
    focused_ = true;
    buffer_.Apply(TextInputEvent::Key(TextInputEvent::Kind::End));
    blinkFrom_ = Time::unscaledTime();
    // Selected too, so that the next press elsewhere ends the editing.
    if (EventSystem* system = EventSystem::current()) system->SetSelected(this);
    TextInput::Begin(this, Request());
    Refresh();
}

void TextField::Unfocus() {
    if (!focused_) return;
    // Cleared before the selection is dropped, so that an Unfocus arriving through OnDeselect
    // returns at once.
    focused_ = false;
    TextInput::End(this);
    EventSystem* system = EventSystem::current();
    if (system && system->currentSelected() == this) system->SetSelected(nullptr);
    Refresh();
}

void TextField::OnDisable() {
    Unfocus();
    Selectable::OnDisable();
}

void TextField::Update() {
    // Another field took the keyboard, or the field was switched off while it had it.
    if (focused_ && (TextInput::owner() != this || !interactable)) Unfocus();
    if (focused_) ApplyEdits();
    Refresh();
}

void TextField::ApplyEdits() {
    // The state is compared once for the whole frame: a letter typed and erased between two
    // updates raises no event.
    const std::string before = buffer_.text();
    const std::size_t caretBefore = buffer_.caret();
    // Editing ends at Enter or when the keyboard is put away; later edits of the frame are not applied.
    std::optional<TextInputEvent::Kind> ending;
    for (const TextInputEvent& event : TextInput::events()) {
        if (event.kind == TextInputEvent::Kind::Submit || event.kind == TextInputEvent::Kind::Dismiss) {
            ending = event.kind;
            break;
        }
        buffer_.Apply(event);
    }
    const bool changed = buffer_.text() != before;
    if (changed || buffer_.caret() != caretBefore) {
        blinkFrom_ = Time::unscaledTime();
        TextInput::Update(this, Request());
    }
    if (changed) onValueChanged.Raise(buffer_.text());
    // The text is read again here, so a value set by an onValueChanged handler is the one
    // submitted. Both events are raised while the field still counts as focused.
    if (ending == TextInputEvent::Kind::Submit) onSubmit.Raise(buffer_.text());
    if (ending) Unfocus();
}

TextInputRequest TextField::Request() const {
    TextInputRequest request;
    request.text = buffer_.text();
    request.caret = buffer_.caret();
    request.characterLimit = buffer_.characterLimit();
    if (const auto rect = UITraversal::ScreenRectOf(node())) request.rect = *rect;
    return request;
}

void TextField::Refresh() {
    if (placeholder) placeholder->SetEnabled(buffer_.text().empty());
    Text* label = textComponent.get();
    if (!label) return;
    label->text = buffer_.text();
    label->alignment.horizontal = Render::HorizontalAlign::Left;
    const Node* view = label->node().parent();
    // Without a parent, or a canvas above it, there is no width to lay out against, and the
    // label's position stays as it was.
    const auto viewRect = view ? UITraversal::LayoutRectOf(*view) : std::nullopt;
    if (viewRect) LayOutText(viewRect->width);
    if (caret) {
        const double sinceEdit = Time::unscaledTime() - blinkFrom_;
        // With 0.5 the period is 1 second: 1.3 seconds after an edit leaves 0.3, so the caret
        // shows; 0.7 hides it. Zero or less keeps it on and never reaches fmod with a zero period.
        const bool blinkOn =
            caretBlinkSeconds <= 0 || std::fmod(sinceEdit, 2.0 * caretBlinkSeconds) < caretBlinkSeconds;
        caret->SetEnabled(focused_ && blinkOn);
    }
}

void TextField::LayOutText(float viewWidth) {
    Text& label = *textComponent;
    const std::string_view shown = buffer_.text();
    const float textWidth = TextMetrics::Width(shown, label.fontSize);
    const float caretX = TextMetrics::Width(shown.substr(0, buffer_.caret()), label.fontSize);
    RectTransform* caretRect = caret ? caret->GetComponent<RectTransform>() : nullptr;
    const float caretWidth = caretRect ? caretRect->layout.sizeDelta.x : 0;

    // Scroll no further than needed to keep the caret inside the view.
    if (caretX + caretWidth - scroll_ > viewWidth) scroll_ = caretX + caretWidth - viewWidth;
    if (caretX < scroll_) scroll_ = caretX;
    // Takes back scroll left over after the text got shorter: with a view of 100, text of 60 and a
    // caret of 2, the upper bound is 0. The inner max keeps that bound from falling below the
    // lower one, which clamp requires.
    scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, textWidth + caretWidth - viewWidth));

    if (auto* labelRect = label.GetComponent<RectTransform>()) {
        labelRect->layout.anchorMin = {0, 0};
        labelRect->layout.anchorMax = {0, 1};
        labelRect->layout.pivot = {0, 0.5f};
        labelRect->layout.sizeDelta = {std::max(viewWidth, textWidth + caretWidth), 0};
        labelRect->layout.anchoredPosition = {-scroll_, 0};
    }
    if (caretRect) {
        caretRect->layout.anchorMin = caretRect->layout.anchorMax = {0, 0.5f};
        caretRect->layout.pivot = {0, 0.5f};
        // No scroll is subtracted: the caret is a child of the label and moves along with it.
        caretRect->layout.anchoredPosition = {caretX, 0};
    }
}

}  // namespace Engine::UI
