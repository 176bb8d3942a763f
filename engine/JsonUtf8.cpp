/*
 * Takes the sequence length from the lead byte, then checks the bytes after it; the whole-text
 * check repeats this from the front until nothing is left.
 */
#include "engine/JsonUtf8.h"

namespace Engine::JsonUtf8 {

std::size_t WellFormedLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continuation = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they reach the final 0, as does a
    // stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2)) return 0;
        if (lead == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
        if (lead == 0xED && byte(1) > 0x9F) return 0;  // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
        if (lead == 0xF0 && byte(1) < 0x90) return 0;  // overlong
        if (lead == 0xF4 && byte(1) > 0x8F) return 0;  // beyond U+10FFFF
        return 4;
    }
    return 0;
}

bool IsWellFormed(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = WellFormedLength(text);
        // Zero has to end the loop: removing no bytes would repeat it forever.
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

}  // namespace Engine::JsonUtf8
