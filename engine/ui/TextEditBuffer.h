#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/TextInputEvent.h"

namespace Engine::UI {

// The text of a single-line field and its caret, edited by keyboard events. The text is always a
// line of printable, well-formed UTF-8 no longer than the character limit; the caret is a byte offset
// on a character boundary. Characters are code points.
class TextEditBuffer {
public:
    explicit TextEditBuffer(std::size_t characterLimit = 0) : limit_(characterLimit) {}

    const std::string& text() const { return text_; }
    std::size_t caret() const { return caret_; }
    std::size_t caretCharacter() const { return CharacterCount(std::string_view(text_).substr(0, caret_)); }

    // 0: no limit. A lower limit cuts the text that is there.
    std::size_t characterLimit() const { return limit_; }
    void SetCharacterLimit(std::size_t limit);

    // Cleaned and cut to the limit; the caret goes to the end.
    void SetText(std::string_view text);
    // True when the text changed; caret moves, Submit and Dismiss change nothing.
    bool Apply(const TextInputEvent& event);

    // What may stand in a single-line field: ill-formed UTF-8, control characters and line breaks go.
    static std::string Clean(std::string_view text);
    static std::size_t CharacterCount(std::string_view text);
    // The first `count` characters of `text`.
    static std::string_view FirstCharacters(std::string_view text, std::size_t count);

private:
    bool Insert(std::string_view typed);
    bool Replace(std::string_view whole, std::size_t caret);
    std::size_t PreviousBoundary() const;
    std::size_t NextBoundary() const;

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t limit_;
};

}  // namespace Engine::UI
