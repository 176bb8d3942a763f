/*
 * Estimates the size of text, breaks it into lines and emits it as a draw command. Wrap relies on
 * MeasureWidth, so its line breaks follow the same fixed width per character and not the real
 * glyphs.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace Engine::UI {

namespace {

// Characters, not bytes: UTF-8 continuation bytes do not start a character.
std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

float Text::MeasureWidth(std::string_view text, float fontSize) {
    std::size_t longest = 0;
    std::size_t start = 0;
    // The test is <= so that an empty text, or the empty line after a final newline, still gets
    // its turn; `start` then becomes size() + 1 and the loop ends.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        longest = std::max(longest, CodePoints(text.substr(start, end - start)));
        start = end + 1;
    }
    return static_cast<float>(longest) * fontSize * kCharacterWidth;
}

float Text::MeasureHeight(std::string_view text, float fontSize) {
    if (text.empty()) return 0;
    // A final newline counts as opening another line: "a" and a newline at size 50 measure 2 * 50
    // * 1.2 = 120.
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    return lines * fontSize * kLineHeight;
}

std::string Text::Wrap(std::string_view text, float fontSize, float width) {
    std::string wrapped, line;
    const auto flush = [&] {
        if (!wrapped.empty()) wrapped += '\n';
        wrapped += line;
        line.clear();
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::string_view word = text.substr(start, end - start);
        // Runs of spaces give empty words, which are skipped, so words on a line end up one space
        // apart.
        if (!word.empty()) {
            // At size 100 a character measures 55, so "abc def" comes to 385 and breaks before
            // "def" when the width is 300. An empty line takes its word untested, or a long word
            // could never be placed.
            if (!line.empty() && MeasureWidth(line + " " + std::string(word), fontSize) > width) flush();
            if (!line.empty()) line += ' ';
            line += word;
        }
        if (end < text.size() && text[end] == '\n') flush();
        start = end + 1;
    }
    if (!line.empty() || wrapped.empty()) flush();
    return wrapped;
}

void Text::Emit(Render::DrawList& out, const Placement& placement) const {
    const Render::Color tint = color.WithAlpha(color.a * placement.alpha);
    if (tint.a <= 0 || text.empty()) return;
    Render::TextCommand command;
    command.text = text;
    command.bounds = placement.rect;
    // The font follows the vertical scale alone, while the shadow offset follows each axis.
    command.size = fontSize * placement.scale.y;
    command.color = tint;
    command.align = alignment;
    command.shadow = shadow;
    command.shadowColor = shadowColor.WithAlpha(shadowColor.a * placement.alpha);
    command.shadowOffset = {shadowOffset.x * placement.scale.x, shadowOffset.y * placement.scale.y};
    out.Add(std::move(command));
}

}  // namespace Engine::UI
