/*
 * Types into a text field through the engine's input queue and checks its text, caret,
 * notifications and what it asks of the platform. The fixture builds a field whose masked view
 * holds the label and the hint, and installs a backend that only logs its calls. A tap gives the
 * field focus; pushed edits reach it in the next tick and change text and caret, which the backend
 * and the subscribed callbacks then hear of. Edits delivered while the field has no focus are
 * lost, so the order is tap, then type.
 */
#include "engine/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TextInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UITraversal.h"
#include "support/engine/Frames.h"
#include "tests/engine/ui/UIScene.h"

using namespace Engine;
using namespace Engine::UI;
using Kind = TextInputEvent::Kind;

namespace {

using Testing::kFrame;
constexpr Vec2 kOnField{300, 160};
constexpr Vec2 kElsewhere{900, 1500};
constexpr float kFontSize = 50;
// Width of the field less the view's side margins: 600 - 20 - 20.
constexpr float kViewWidth = 560;

// Remembers what the field asked of the platform.
class RecordingBackend final : public ITextInputBackend {
public:
    void Start(const TextInputRequest& request) override { calls.push_back("start:" + request.text); }
    // Adds the caret to the log, which Start leaves out: "update:ab@1" is the text ab with the
    // caret after the a.
    void Update(const TextInputRequest& request) override {
        calls.push_back("update:" + request.text + "@" + std::to_string(request.caret));
    }
    void Stop() override { calls.push_back("stop"); }

    std::vector<std::string> calls;
};

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::Active().CreateRoot("EventSystem").AddComponent<EventSystem>();
        TextInput::SetBackend(&backend);
        Node& canvas = EngineTest::AddCanvas("Canvas");
        Node& fieldNode = EngineTest::AddImage(canvas, "Field", {100, 100}, {600, 120});
        field = &fieldNode.AddComponent<TextField>();
        Node& view = EngineTest::AddNode(fieldNode, "View", RectLayout::Stretch(20, 10, 20, 10));
        view.AddComponent<Mask>();
        // The default layout does not last: the field places the label itself, with its left edge
        // on the view's until the text has to scroll.
        Node& label = EngineTest::AddNode(view, "Label", {});
        field->textComponent = &label.AddComponent<Text>("", kFontSize);
        field->placeholder =
            &EngineTest::AddNode(view, "Hint", RectLayout::Stretch()).AddComponent<Text>("Type");
        // As a child of the label the caret scrolls along with the text; anchored at the left, its
        // x is measured from where the text starts.
        caretNode = &EngineTest::AddNode(label, "Caret", RectLayout::At({0, 0.5f}, {4, 60}));
        field->caret = &caretNode->AddComponent<Image>();
        field->onValueChanged.Subscribe([this](const std::string& text) { changes.push_back(text); });
        field->onSubmit.Subscribe([this](const std::string& text) { submits.push_back(text); });
        Frame();
    }
    // The scene outlives the fixture until the next reset; its field must not reach this backend then.
    void TearDown() override { TextInput::SetBackend(nullptr); }

    static void Frame(std::vector<Touch> touches = {}) {
        Input::SetTouches(std::move(touches));
        Runtime::Tick(kFrame);
    }
    static void Tap(Vec2 at) {
        Frame({{0, TouchPhase::Began, at}});
        Frame({{0, TouchPhase::Ended, at}});
    }
    // All events are queued before a single tick, so the field handles them in one frame.
    static void Type(const std::vector<TextInputEvent>& events) {
        for (const TextInputEvent& event : events) TextInput::Push(event);
        Frame();
    }
    // The node must be under a canvas, as ScreenRectOf gives an empty optional otherwise.
    Render::Rect ScreenRect(const Node& node) const { return *UITraversal::ScreenRectOf(node); }

    RecordingBackend backend;
    TextField* field = nullptr;
    Node* caretNode = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> submits;
};

// Focus puts the caret at the end of the text, 2 for "Hi". The press elsewhere is enough to end
// the editing, without waiting for the release.
TEST_F(TextFieldTest, ATapFocusesItAndAPressElsewhereEndsTheEditing) {
    field->SetTextWithoutNotify("Hi");
    Tap(kOnField);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(TextInput::owner(), field);
    EXPECT_EQ(field->caretPosition(), 2u);

    Frame({{0, TouchPhase::Began, kElsewhere}});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TextInput::active());
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"start:Hi", "stop"}));
}

TEST_F(TextFieldTest, TextTypedBeforeTheFieldIsFocusedIsDropped) {
    Type({TextInputEvent::Insert("early")});
    Tap(kOnField);
    // One more frame, in which the early text would show up if it had only been delayed.
    Frame();
    EXPECT_EQ(field->text(), "");
}

// A push only queues; the tick publishes the event for one frame, and the next tick empties the
// list while the field keeps the text.
TEST_F(TextFieldTest, EditsArriveInTheFrameAfterTheyArePushedAndOnlyThen) {
    Tap(kOnField);
    TextInput::Push(TextInputEvent::Insert("a"));
    EXPECT_TRUE(TextInput::events().empty());
    Frame();
    EXPECT_EQ(TextInput::events().size(), 1u);
    Frame();
    EXPECT_TRUE(TextInput::events().empty());
    EXPECT_EQ(field->text(), "a");
}

struct EditCase {
    const char* name;
    const char* initial;
    // Counted in characters; 0 sets no limit.
    std::size_t limit;
    std::vector<TextInputEvent> edits;
    const char* text;
    std::size_t caret;  // characters
};

// GoogleTest finds this by the argument's type and prints the case's name in failures instead of
// its bytes.
void PrintTo(const EditCase& edit, std::ostream* out) {
    *out << edit.name;
}

class TextFieldEditing : public TextFieldTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TextFieldEditing, GivesTheTextAndCaret) {
    const EditCase& edit = GetParam();
    field->SetCharacterLimit(edit.limit);
    field->SetTextWithoutNotify(edit.initial);
    // The tap leaves the caret after the initial text, which is where each list of edits starts.
    Tap(kOnField);
    Type(edit.edits);
    EXPECT_EQ(field->text(), edit.text);
    EXPECT_EQ(field->caretPosition(), edit.caret);
}

TextInputEvent Key(Kind kind) {
    return TextInputEvent::Key(kind);
}
TextInputEvent Typed(const char* text) {
    return TextInputEvent::Insert(text);
}

// Limits and carets count characters, not bytes: in "limit in characters" two of the kept
// characters take two bytes each, yet the caret ends at 3. In "caret steps over a character" the
// caret goes from 3 to 1, and Delete then removes all four bytes of the middle character. Some
// literals are split in two because a hex escape takes in every hex digit that follows, so \x7F
// directly before a d would be read as one longer escape.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextFieldEditing,
    ::testing::Values(
        EditCase{"typing", "", 0, {Typed("Hel"), Typed("lo")}, "Hello", 5},
        EditCase{"backspace", "Hello", 0, {Key(Kind::Backspace), Key(Kind::Backspace)}, "Hel", 3},
        EditCase{"insert mid-text", "Hello", 0, {Key(Kind::Home), Key(Kind::Right), Typed("X")}, "HXello", 2},
        EditCase{"delete at the start", "Hello", 0, {Key(Kind::Home), Key(Kind::Delete)}, "ello", 0},
        EditCase{"backspace at the start", "Hello", 0, {Key(Kind::Home), Key(Kind::Backspace)}, "Hello", 0},
        EditCase{"delete at the end", "Hello", 0, {Key(Kind::Delete), Key(Kind::Right)}, "Hello", 5},
        EditCase{"caret keys stop at the ends",
                 "ab",
                 0,
                 {Key(Kind::Left), Key(Kind::Left), Key(Kind::Left), Key(Kind::End), Key(Kind::Right)},
                 "ab",
                 2},
        EditCase{"limit cuts typing", "Hell", 5, {Typed("o world"), Typed("!")}, "Hello", 5},
        EditCase{"limit in characters", "", 3, {Typed("\xC3\xA9t\xC3\xA9s")}, "\xC3\xA9t\xC3\xA9", 3},
        EditCase{"backspace takes a whole character",
                 "\xC3\xA9t\xC3\xA9",
                 0,
                 {Key(Kind::Backspace)},
                 "\xC3\xA9t",
                 2},
        EditCase{"caret steps over a character",
                 "a\xF0\x9F\x98\x80"
                 "b",
                 0,
                 {Key(Kind::Left), Key(Kind::Left), Key(Kind::Delete)},
                 "ab",
                 1},
        EditCase{"line breaks and controls are dropped",
                 "",
                 0,
                 {Typed("a\nb\tc\x7F"
                        "d")},
                 "abcd",
                 4},
        EditCase{"ill-formed UTF-8 is dropped",
                 "",
                 0,
                 {Typed("a\xFF"
                        "b\xC3")},
                 "ab",
                 2},
        EditCase{"a phone keyboard replaces the text",
                 "Hi",
                 0,
                 {TextInputEvent::Replace("Hello there", 5)},
                 "Hello there",
                 5},
        EditCase{"a replaced text is cut to the limit",
                 "",
                 8,
                 {TextInputEvent::Replace("Hello there", 11)},
                 "Hello th",
                 8},
        EditCase{"edits after Enter are not applied",
                 "",
                 0,
                 {Typed("ok"), Key(Kind::Submit), Typed("no")},
                 "ok",
                 2}),
    [](const ::testing::TestParamInfo<EditCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(TextFieldTest, EnterSubmitsAndEndsTheEditing) {
    Tap(kOnField);
    Type({Typed("done"), Key(Kind::Submit)});
    EXPECT_EQ(submits, (std::vector<std::string>{"done"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(backend.calls.back(), "stop");
}

// The events share one frame, and the field stops at Dismiss: text before it stays, text after it
// is lost.
TEST_F(TextFieldTest, PuttingTheKeyboardAwayEndsTheEditingWithoutSubmitting) {
    Tap(kOnField);
    Type({Typed("kept"), Key(Kind::Dismiss), Typed("dropped")});
    EXPECT_EQ(field->text(), "kept");
    EXPECT_TRUE(submits.empty());
    EXPECT_FALSE(field->isFocused());
}

// The platform hears of the state at the end of the frame and not of each edit: typing ab and
// stepping left gives a single update with the caret at 1.
TEST_F(TextFieldTest, TellsThePlatformEveryChangeOnceAFrame) {
    Tap(kOnField);
    Type({Typed("ab"), Key(Kind::Left)});
    Type({Key(Kind::Home)});
    Type({Key(Kind::Home)});  // no change: nothing to tell
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"start:", "update:ab@1", "update:ab@0"}));
}

TEST_F(TextFieldTest, ShowsTheHintOnlyWhileEmpty) {
    EXPECT_TRUE(field->placeholder->enabled());
    Tap(kOnField);
    Type({Typed("x")});
    EXPECT_FALSE(field->placeholder->enabled());
    Type({Key(Kind::Backspace)});
    EXPECT_TRUE(field->placeholder->enabled());
}

// A blink takes 60 frames, the first half lit. After 30 the caret is off; the edit restarts the
// blink, so it is lit at once and again 60 frames later.
TEST_F(TextFieldTest, CaretBlinksWhileFocusedAndShowsAtOnceAfterAnEdit) {
    EXPECT_FALSE(field->caret->enabled());
    Tap(kOnField);
    EXPECT_TRUE(field->caret->enabled());
    for (int i = 0; i < 30; ++i) Frame();  // half a second
    EXPECT_FALSE(field->caret->enabled());
    Type({Typed("a")});
    EXPECT_TRUE(field->caret->enabled());
    for (int i = 0; i < 60; ++i) Frame();  // a whole blink later it is on again
    EXPECT_TRUE(field->caret->enabled());
}

TEST_F(TextFieldTest, CaretStandsAfterTheTextBeforeIt) {
    Tap(kOnField);
    Type({Typed("abcd"), Key(Kind::Left)});
    const Render::Rect view = ScreenRect(*field->textComponent->node().parent());
    // The label has not scrolled, so its text starts at the view's left edge, and the caret stands
    // after three of the four characters.
    EXPECT_FLOAT_EQ(ScreenRect(*caretNode).x, view.x + TextMetrics::Width("abc", kFontSize));
}

TEST_F(TextFieldTest, ScrollsALongTextToKeepTheCaretInView) {
    field->SetTextWithoutNotify(std::string(40, 'w'));  // twice as wide as the view
    Tap(kOnField);
    Frame();
    const Render::Rect view = ScreenRect(*field->textComponent->node().parent());
    Render::Rect caret = ScreenRect(*caretNode);
    // The caret is after the last character, so the label must have moved left; the tolerance
    // takes up float rounding. The next check rejects a scroll so long that the caret lands in the
    // left half.
    EXPECT_LE(caret.xMax(), view.xMax() + 0.01f);
    EXPECT_GT(caret.x, view.x + kViewWidth / 2);

    // Home takes the caret back to 0, which must undo the whole scroll.
    Type({Key(Kind::Home)});
    caret = ScreenRect(*caretNode);
    EXPECT_FLOAT_EQ(caret.x, view.x);
    EXPECT_FLOAT_EQ(ScreenRect(field->textComponent->node()).x, view.x);
}

// No frame runs after the node is hidden: deactivation itself gives up the input and tells the
// platform to stop.
TEST_F(TextFieldTest, HidingTheFieldEndsTheEditing) {
    Tap(kOnField);
    field->node().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TextInput::active());
    EXPECT_EQ(backend.calls.back(), "stop");
}

TEST_F(TextFieldTest, ANonInteractableFieldDoesNotFocus) {
    field->interactable = false;
    Tap(kOnField);
    EXPECT_FALSE(field->isFocused());
}

// The second call has the same text and the third is silent, so one change is recorded; the label
// shows "two" without a frame having run.
TEST_F(TextFieldTest, SettingTheTextNotifiesOnlyOnAChange) {
    field->SetText("one");
    field->SetText("one");
    field->SetTextWithoutNotify("two");
    EXPECT_EQ(changes, (std::vector<std::string>{"one"}));
    EXPECT_EQ(field->textComponent->text, "two");
}

}  // namespace
