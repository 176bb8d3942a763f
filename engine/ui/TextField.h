#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/ITextInputBackend.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextEditBuffer.h"

namespace Engine::UI {

class Image;
class Text;

// A single-line text entry. A tap focuses it (the platform starts taking keyboard text; a phone opens
// its keyboard), a press anywhere else ends the editing, and while focused it takes the frame's
// keyboard edits: typing at the caret, backspace, delete, caret keys, Enter, which submits and ends the
// editing, and the keyboard put away, which only ends it. The text never grows beyond the character
// limit.
//
// It needs a graphic on its own node to be tapped, and three authored parts.
class TextField final : public Selectable {
public:
    // Shows the text. Its parent node clips it (a Mask); the field lays the label out from that node's
    // left edge and scrolls it to keep the caret in view.
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Text> placeholder;
    // An image on a child node of the label; the field moves it and blinks it while focused.
    Ref<Image> caret;
    float caretBlinkSeconds = 0.5f;  // half a blink: as long on as off

    // Every change of the text, with the new text: typed, deleted or set.
    Event<const std::string&> onValueChanged;
    // Enter (a phone keyboard's done key), with the text.
    Event<const std::string&> onSubmit;

    const std::string& text() const { return buffer_.text(); }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // 0: no limit. Characters are code points.
    std::size_t characterLimit() const { return buffer_.characterLimit(); }
    void SetCharacterLimit(std::size_t limit);
    // In characters from the start.
    std::size_t caretPosition() const { return buffer_.caretCharacter(); }

    bool isFocused() const { return focused_; }
    // The caret goes to the end. Nothing happens on an inactive or non-interactable field.
    void Focus();
    void Unfocus();

    void OnEnable() override { Refresh(); }
    void Update() override;
    void OnDisable() override;

protected:
    void OnClick() override { Focus(); }
    void OnDeselect() override { Unfocus(); }

private:
    void ApplyEdits();
    void SetTextNotifying(std::string_view text, bool notify);
    TextInputRequest Request() const;
    // Puts the label, hint and caret where the text and caret now are.
    void Refresh();
    void LayOutText(float viewWidth);

    TextEditBuffer buffer_;
    bool focused_ = false;
    double blinkFrom_ = 0;  // unscaled time of the last edit: the caret shows at once after one
    float scroll_ = 0;
};

}  // namespace Engine::UI
