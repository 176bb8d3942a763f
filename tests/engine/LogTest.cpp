#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Log, EscapeKeepsTextFromOutsideOnOneHarmlessLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"bskin_coral", "bskin_coral"},
        {"caf\xC3\xA9 \xF0\x9F\x8E\xB1", "caf\xC3\xA9 \xF0\x9F\x8E\xB1"},  // UTF-8 stays as it is
        {"a\nb\r\tc", "a\\x0Ab\\x0D\\x09c"},
        {"\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},  // terminal escapes
        {"\xC2\x9B"
         "31m",
         "\\u009B31m"},  // the one-character CSI
        {"del\x7F", "del\\x7F"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\xFF\xC3", "\\xFF\\xC3"},                // not UTF-8
        {"back\\x0A slash", "back\\\\x0A slash"},  // a written escape cannot pass for a real one
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(Engine::Log::Escape(text), escaped) << escaped;
}

}  // namespace
