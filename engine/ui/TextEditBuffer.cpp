/*
 * Holds the text of an edited field together with a caret, which is a byte offset into it. Text
 * from outside passes through Clean before it is stored, and the other methods count on that: they
 * find character boundaries just by looking for continuation bytes. Edits keep the caret on such a
 * boundary and, when a limit is set, the text within that many characters.
 */
#include "engine/ui/TextEditBuffer.h"

#include <algorithm>
#include <limits>

#include "engine/JsonUtf8.h"

namespace Engine::UI {

namespace {

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// C0 controls, DEL and the C1 controls (U+0080..U+009F, two bytes C2 80..C2 9F).
bool IsControl(std::string_view character) {
    // The character is never empty here, as Clean skips zero lengths before calling this.
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

std::string TextEditBuffer::Clean(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = JsonUtf8::WellFormedLength(text);
        if (length == 0) {
            // Drops a single byte and tries again at the next, so good characters after a bad byte
            // are kept.
            text.remove_prefix(1);
            continue;
        }
        const std::string_view character = text.substr(0, length);
        if (!IsControl(character)) clean += character;
        text.remove_prefix(length);
    }
    return clean;
}

std::size_t TextEditBuffer::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) count += IsContinuation(byte) ? 0 : 1;
    return count;
}

std::string_view TextEditBuffer::FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        if (IsContinuation(text[end])) continue;
        // Stops at the start of the first character too many, which keeps the last wanted one
        // whole: for "éa" and a count of 1 the result is the two bytes of "é".
        if (seen++ == count) break;
    }
    return text.substr(0, end);
}

void TextEditBuffer::SetCharacterLimit(std::size_t limit) {
    limit_ = limit;
    // Zero means no limit.
    if (limit_ == 0) return;
    text_.resize(FirstCharacters(text_, limit_).size());
    if (caret_ > text_.size()) caret_ = text_.size();
}

void TextEditBuffer::SetText(std::string_view text) {
    const std::string clean = Clean(text);
    text_ = limit_ ? FirstCharacters(clean, limit_) : clean;
    caret_ = text_.size();
}

// The result says whether the text changed, so moving the caret gives false.
bool TextEditBuffer::Apply(const TextInputEvent& event) {
    using Kind = TextInputEvent::Kind;
    switch (event.kind) {
        case Kind::Insert:
            return Insert(event.text);
        case Kind::Replace:
            return Replace(event.text, event.caret);
        case Kind::Backspace:
            if (caret_ == 0) return false;
            {
                // Removes the whole character before the caret, which may be several bytes.
                const std::size_t from = PreviousBoundary();
                text_.erase(from, caret_ - from);
                caret_ = from;
            }
            return true;
        case Kind::Delete:
            if (caret_ == text_.size()) return false;
            text_.erase(caret_, NextBoundary() - caret_);
            return true;
        case Kind::Left:
            caret_ = PreviousBoundary();
            return false;
        case Kind::Right:
            caret_ = NextBoundary();
            return false;
        case Kind::Home:
            caret_ = 0;
            return false;
        case Kind::End:
            caret_ = text_.size();
            return false;
        case Kind::Submit:
        case Kind::Dismiss:
            return false;
    }
    return false;
}

bool TextEditBuffer::Insert(std::string_view typed) {
    // The inner min stops the unsigned subtraction from wrapping below zero. With a limit of 10
    // and 8 characters held, room is 2.
    const std::size_t room =
        limit_ ? limit_ - std::min(limit_, CharacterCount(text_)) : std::numeric_limits<std::size_t>::max();
    const std::string clean = Clean(typed);
    // Cut after cleaning, so that dropped characters do not use up room.
    const std::string_view fitting = FirstCharacters(clean, room);
    if (fitting.empty()) return false;
    text_.insert(caret_, fitting);
    caret_ += fitting.size();
    return true;
}

bool TextEditBuffer::Replace(std::string_view whole, std::size_t caret) {
    const std::string before = text_;
    SetText(whole);
    // The caret keeps its place among the characters that were kept before it.
    const std::string prefix = Clean(whole.substr(0, std::min(caret, whole.size())));
    // SetText left the caret at the end. `caret` counts bytes of the raw text, so the cleaned
    // length of the part before it is used: with "a", a tab and "b", caret 2 becomes 1. The min
    // covers text shortened by the limit.
    caret_ = std::min(prefix.size(), text_.size());
    return text_ != before;
}

std::size_t TextEditBuffer::PreviousBoundary() const {
    std::size_t at = caret_;
    // Steps back before it looks, and stops on the byte that starts a character or at 0.
    while (at > 0 && IsContinuation(text_[--at])) {
    }
    return at;
}

std::size_t TextEditBuffer::NextBoundary() const {
    std::size_t at = caret_;
    // Steps over the starting byte first, then over its continuation bytes; at the end of the text
    // it stays put.
    if (at < text_.size()) ++at;
    while (at < text_.size() && IsContinuation(text_[at])) ++at;
    return at;
}

}  // namespace Engine::UI
