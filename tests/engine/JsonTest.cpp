/*
 * Checks Engine::ToJson and FromJson on small record types whose static JsonFields functions tie
 * keys to members. Writing is compared with exact text, and reading is checked by values, by
 * writing the result again, or by the error message. Together the tests settle the number format,
 * string escapes, defaults, type and range checks, and the nesting limit. ErrorOf turns a failed
 * read into its message, so tables of bad input can name the expected field path.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// The json member is itself JSON text, carried as an ordinary string, so its quotes are escaped
// when the record is written.
struct Record {
    std::string id;
    int version = 0;
    std::string json;
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("id", &Record::id),
                               Engine::JsonField("version", &Record::version),
                               Engine::JsonField("json", &Record::json));
    }
};

// Enums travel as their underlying numbers; a name such as "Rare" is refused on reading.
enum class Rarity { Simple = 0, Rare = 1, Legendary = 2 };

struct Item {
    std::string name;
    Rarity rarity = Rarity::Simple;
    float weight = 0;
    static auto JsonFields() {
        return std::make_tuple(Engine::JsonField("name", &Item::name),
                               Engine::JsonField("rarity", &Item::rarity),
                               Engine::JsonField("weight", &Item::weight));
    }
    bool operator==(const Item&) const = default;
};

struct Shelf {
    std::vector<Item> items;
    static auto JsonFields() { return std::make_tuple(Engine::JsonField("items", &Shelf::items)); }
    bool operator==(const Shelf&) const = default;
};

// Gathers the supported kinds of field in one record. enabled and after have defaults that differ
// from a zeroed value, so a test can tell a missing key from one that was reset. The order of the
// tuple is the order of the written keys.
struct Catalogue {
    bool enabled = true;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    double ratio = 0;
    Item featured;
    std::vector<Shelf> shelves;
    std::vector<int> counts;
    std::vector<bool> flags;
    std::vector<std::string> tags;
    std::map<std::string, int> byName;
    std::string after = "default";
    static auto JsonFields() {
        return std::make_tuple(
            Engine::JsonField("enabled", &Catalogue::enabled), Engine::JsonField("big", &Catalogue::big),
            Engine::JsonField("small", &Catalogue::small), Engine::JsonField("ratio", &Catalogue::ratio),
            Engine::JsonField("featured", &Catalogue::featured),
            Engine::JsonField("shelves", &Catalogue::shelves),
            Engine::JsonField("counts", &Catalogue::counts), Engine::JsonField("flags", &Catalogue::flags),
            Engine::JsonField("tags", &Catalogue::tags), Engine::JsonField("byName", &Catalogue::byName),
            Engine::JsonField("after", &Catalogue::after));
    }
};

struct Number {
    float value = 0;
    static auto JsonFields() { return std::make_tuple(Engine::JsonField("value", &Number::value)); }
};

struct Text {
    std::string value;
    static auto JsonFields() { return std::make_tuple(Engine::JsonField("value", &Text::value)); }
};

// Returns a marker when the read succeeds, so a missing error shows up as a readable mismatch.
// Exceptions of another type pass through and fail the test.
std::string ErrorOf(std::string_view text) {
    try {
        Engine::FromJson<Catalogue>(text);
    } catch (const Engine::JsonError& error) {
        return error.what();
    }
    return "no error";
}

TEST(Json, WritesTheRecordCompactlyInDeclarationOrderAndReadsItBack) {
    const Record record{"ADS_REPO", 1, R"({"isADSEnabled":true})"};
    const std::string text = Engine::ToJson(record);
    EXPECT_EQ(text, R"({"id":"ADS_REPO","version":1,"json":"{\"isADSEnabled\":true}"})");

    const auto read = Engine::FromJson<Record>(text);
    EXPECT_EQ(read.id, "ADS_REPO");
    EXPECT_EQ(read.version, 1);
    EXPECT_EQ(read.json, record.json);
}

// Floats have to be formatted as floats: 0.26f widened to double is about 0.25999999, yet "0.26"
// is enough to get the same float back. The comparison is exact, down to the smallest denormal.
TEST(Json, WritesFloatsAsTheShortestTextThatReadsBack) {
    const float extreme = std::numeric_limits<float>::max();
    const std::pair<float, std::string_view> cases[] = {
        {0.26f, "0.26"},
        {1.0f, "1"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {100.0f, "100"},
        {1e-7f, "1e-07"},
        {extreme, "3.4028235e+38"},
        {-extreme, "-3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        // Read as a double and rounded, this text would land one float too high.
        {7.038531e-26f, "7.038531e-26"},
    };
    for (const auto& [value, text] : cases) {
        const std::string json = Engine::ToJson(Number{value});
        EXPECT_EQ(json, "{\"value\":" + std::string(text) + "}");
        EXPECT_EQ(Engine::FromJson<Number>(json).value, value) << text;
    }
}

// JSON has no spelling for these values, so writing must fail instead of producing text that
// cannot be read.
TEST(Json, WritesNoNaNOrInfinity) {
    for (const float value :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(Engine::ToJson(Number{value}), Engine::JsonError);
    }
}

TEST(Json, EscapesStrings) {
    // The explicit length of 3 keeps the trailing NUL in the control-character case. Slash, 0x7f
    // and valid multi-byte UTF-8 are written as they are, without escapes.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\path", R"("C:\\path")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string_view("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
        {"/ and \x7f", "\"/ and \x7f\""},
        {"caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x8E\xB1", "\"caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x8E\xB1\""},
    };
    for (const auto& [value, escaped] : cases) {
        const std::string json = Engine::ToJson(Text{std::string(value)});
        EXPECT_EQ(json, "{\"value\":" + std::string(escaped) + "}");
        EXPECT_EQ(Engine::FromJson<Text>(json).value, value) << json;
    }
}

TEST(Json, WritesBrokenUtf8AsReplacementCharactersSoTheTextStillParses) {
    // In order: a byte that UTF-8 does not use, a lead byte with nothing after it, a sequence cut
    // short, an overlong form of '/', and an encoded surrogate.
    const std::string_view cases[] = {"\xFF", "a\xC3", "\xE6\x97", "\xC0\xAF", "\xED\xA0\x80"};
    for (const std::string_view broken : cases) {
        const std::string json = Engine::ToJson(Text{std::string(broken)});
        EXPECT_NO_THROW(Engine::FromJson<Text>(json)) << json;
        // These three bytes are U+FFFD in UTF-8. Replacement loses the broken input, so the test
        // asks for text that parses and not for a round trip.
        EXPECT_NE(json.find("\xEF\xBF\xBD"), std::string::npos) << json;
    }
}

TEST(Json, RoundTripsNestedRecordsListsAndEnums) {
    Catalogue catalogue;
    catalogue.enabled = false;
    // The magnitude is one more than the largest int64, so code that negates the value first would
    // overflow.
    catalogue.big = std::numeric_limits<std::int64_t>::min();
    catalogue.small = 255;
    catalogue.ratio = 0.1;
    catalogue.featured = {"gold", Rarity::Legendary, 0.5f};
    // The first shelf holds two items and the second none, so an empty list inside a list is
    // covered too.
    catalogue.shelves = {{{{"a", Rarity::Rare, 0.26f}, {"b", Rarity::Simple, 3}}}, {}};
    catalogue.counts = {3, -1, 0};
    // vector<bool> gives out proxy objects instead of references to bool, so its elements cannot
    // be handled quite like those of the other lists.
    catalogue.flags = {true, false, true};
    catalogue.tags = {"", "x"};
    catalogue.after = "set";

    const std::string text = Engine::ToJson(catalogue);
    EXPECT_EQ(
        text,
        R"({"enabled":false,"big":-9223372036854775808,"small":255,"ratio":0.1,)"
        R"("featured":{"name":"gold","rarity":2,"weight":0.5},)"
        R"("shelves":[{"items":[{"name":"a","rarity":1,"weight":0.26},{"name":"b","rarity":0,"weight":3}]},)"
        R"({"items":[]}],"counts":[3,-1,0],"flags":[true,false,true],"tags":["","x"],"after":"set"})");

    const auto read = Engine::FromJson<Catalogue>(text);
    // Writing the result again compares the whole record at once; Catalogue has no equality
    // operator of its own.
    EXPECT_EQ(Engine::ToJson(read), text);
    EXPECT_EQ(read.shelves, catalogue.shelves);
    EXPECT_EQ(read.flags, catalogue.flags);
}

// byName is listed in JsonFields, yet the key is absent from the output and ignored in the input
// without an error.
TEST(Json, NeverWritesOrReadsMaps) {
    Catalogue catalogue;
    catalogue.byName = {{"a", 1}};
    EXPECT_EQ(Engine::ToJson(catalogue).find("byName"), std::string::npos);
    EXPECT_TRUE(Engine::FromJson<Catalogue>(R"({"byName":{"b":2}})").byName.empty());
}

TEST(Json, IgnoresUnknownKeysAndKeepsDefaultsForMissingOnes) {
    // The unknown key holds nested values, which must be skipped as a whole. The object given for
    // featured has no known key, so its members keep their defaults.
    const auto read = Engine::FromJson<Catalogue>(
        R"({"unknown":[1,{"x":null}],"small":3,"featured":{"extra":1},"small":7})");
    EXPECT_EQ(read.small, 7) << "a key given twice reads as its last value";
    EXPECT_TRUE(read.enabled);
    EXPECT_EQ(read.after, "default");
    EXPECT_EQ(read.featured, Item{});
    EXPECT_EQ(Engine::ToJson(Engine::FromJson<Catalogue>("{}")), Engine::ToJson(Catalogue{}));
}

// `levels` arrays, one inside the other.
std::string Nested(std::size_t levels) {
    // Nested(2) gives "[[]]".
    return std::string(levels, '[') + std::string(levels, ']');
}

// The path to the innermost of `levels` nested arrays, below `field`.
std::string NestedPath(std::string field, std::size_t levels) {
    // Each level adds the index of its first element: NestedPath("tags", 2) gives "tags[0][0]".
    for (std::size_t i = 0; i < levels; ++i) field += "[0]";
    return field;
}

TEST(Json, NamesTheFieldOfAValueThatDoesNotFit) {
    // The limit counts objects and arrays alike. Under a key the outer object is level 1, so the
    // 128th array is level 129 and is refused; its path has kMax - 1 indexes. In a bare array the
    // refused level lies below kMax indexes. The unknown key shows that skipped values are held to
    // the same limit.
    constexpr std::size_t kMax = Engine::JsonReader::kMaxDepth;
    const std::pair<std::string, std::string> cases[] = {
        {R"({"enabled":1})", "JSON field 'enabled': expected a boolean, found number"},
        {R"({"small":"7"})", "JSON field 'small': expected an integer, found string"},
        {R"({"small":1.5})", "JSON field 'small': expected an integer, found number"},
        {R"({"small":256})", "JSON field 'small': 256 is out of range"},
        {R"({"small":-1})", "JSON field 'small': -1 is out of range"},
        {R"({"big":9223372036854775808})", "JSON field 'big': 9223372036854775808 is out of range"},
        {R"({"ratio":null})", "JSON field 'ratio': expected a number, found null"},
        {R"({"after":false})", "JSON field 'after': expected a string, found boolean"},
        {R"({"featured":[]})", "JSON field 'featured': expected an object, found array"},
        {R"({"featured":{"rarity":"Rare"}})",
         "JSON field 'featured.rarity': expected an integer, found string"},
        {R"({"shelves":{}})", "JSON field 'shelves': expected an array, found object"},
        {R"({"shelves":[{"items":[{},{"weight":"x"}]}]})",
         "JSON field 'shelves[0].items[1].weight': expected a number, found string"},
        {R"({"flags":[true,0]})", "JSON field 'flags[1]': expected a boolean, found number"},
        {R"([1,2])", "JSON document: expected an object, found array"},
        // Beyond double range: refused while parsing, wherever the number stands.
        {R"({"ratio":1e999})", "JSON field 'ratio': 1e999 is out of range"},
        {R"({"shelves":[{"items":[{},{"weight":-1e999}]}]})",
         "JSON field 'shelves[0].items[1].weight': -1e999 is out of range"},
        {R"({"counts":[1,2e400]})", "JSON field 'counts[1]': 2e400 is out of range"},
        {R"({"unknown":{"x":[0,1E+999]}})", "JSON field 'unknown.x[1]': 1E+999 is out of range"},
        {"1e999", "JSON document: 1e999 is out of range"},
        // Beyond float range: such a field could never be written again.
        {R"({"featured":{"weight":1e39}})", "JSON field 'featured.weight': 1e+39 is out of range"},
        {R"({"featured":{"weight":-3.4028236e38}})",
         "JSON field 'featured.weight': -3.4028236e+38 is out of range"},
        // Nested deeper than any record goes, however deep.
        {R"({"tags":)" + Nested(kMax) + "}",
         "JSON field '" + NestedPath("tags", kMax - 1) + "': nested deeper than 128 levels"},
        {R"({"unknown":)" + Nested(100000) + "}",
         "JSON field '" + NestedPath("unknown", kMax - 1) + "': nested deeper than 128 levels"},
        {Nested(5000), "JSON field '" + NestedPath("", kMax) + "': nested deeper than 128 levels"},
    };
    // Out-of-range doubles are quoted as they stood in the text (1E+999), while values too large
    // for a float are printed from the parsed number, so 1e39 becomes 1e+39. The failure output is
    // cut to 80 characters because the deepest case is about 200000 long.
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(ErrorOf(text), message) << text.substr(0, 80);
    }
}

TEST(Json, ReadsNumbersAndNestingUpToTheirLimits) {
    // The object and kMax - 1 arrays reach the nesting limit exactly. 3.40282356e38 is slightly
    // above the largest float but still rounds down to it, unlike the 3.4028236e38 refused above.
    const auto read = Engine::FromJson<Catalogue>(
        R"({"unknown":)" + Nested(Engine::JsonReader::kMaxDepth - 1) +
        R"(,"ratio":1.7976931348623157e308,"featured":{"weight":3.40282356e38},"big":-9223372036854775808})");
    EXPECT_EQ(read.ratio, std::numeric_limits<double>::max());
    EXPECT_EQ(read.featured.weight, std::numeric_limits<float>::max()) << "rounds to the largest float";
    EXPECT_EQ(read.big, std::numeric_limits<std::int64_t>::min());
}

TEST(Json, SaysWhereTheTextIsBroken) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "Invalid JSON: parse error at line 1, column 1"},
        {R"({"small":7)", "Invalid JSON: parse error at line 1, column 11"},
        {"{\n\"small\":,}", "Invalid JSON: parse error at line 2, column 9"},
        {"{\"after\":\"\xFF\"}", "Invalid JSON: parse error at line 1, column 11"},
    };
    for (const auto& [text, prefix] : cases) {
        // Compares the beginning only, so the parser's own explanation after the position may be
        // worded freely.
        EXPECT_TRUE(ErrorOf(text).starts_with(prefix)) << ErrorOf(text);
    }
}

}  // namespace
