#pragma once

#include <cstddef>
#include <string>

namespace Engine {

// One edit a keyboard made: typed text or an editing key. A platform whose own editor holds the
// whole text (a phone's keyboard behind a hidden browser input) sends Replace with that text. Submit is
// Enter (a phone keyboard's done key); Dismiss is the keyboard put away (Escape), which ends the editing
// without submitting.
struct TextInputEvent {
    enum class Kind { Insert, Backspace, Delete, Left, Right, Home, End, Submit, Dismiss, Replace };

    Kind kind = Kind::Insert;
    std::string text;       // Insert: the typed UTF-8 text; Replace: the whole new text
    std::size_t caret = 0;  // Replace: the caret's byte offset in `text`

    static TextInputEvent Insert(std::string typed) { return {Kind::Insert, std::move(typed), 0}; }
    static TextInputEvent Key(Kind key) { return {key, {}, 0}; }
    static TextInputEvent Replace(std::string whole, std::size_t caret) {
        return {Kind::Replace, std::move(whole), caret};
    }
};

}  // namespace Engine
