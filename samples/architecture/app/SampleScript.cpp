/*
 * Reads a script line by line and turns each line into a call from a table of named handlers. Run
 * first waits for the game to be initialised; RunLine then splits a line into command word and
 * argument, and the handler drives the session, pushes input or prints state. Handlers report
 * trouble by throwing, and Run turns the first exception into an error message and a return value
 * of 1. The quit command sets a flag that ends the loop after its own line.
 */
#include "app/SampleScript.h"

#include <charconv>
#include <istream>
#include <ostream>

#include "app/SampleProbe.h"
#include "engine/Runtime.h"
#include "engine/TextInput.h"
#include "engine/TouchTracker.h"

namespace Orvex::Samples::Architecture::App {

namespace {

using Kind = Engine::TextInputEvent::Kind;

// The start-up takes a handful of frames; this many means it is stuck.
constexpr int kStartFrames = 600;

// The names a script may use with the key command. The error text in Key lists them by hand, so a
// change here needs one there too.
const std::map<std::string, Kind, std::less<>> kKeys = {
    {"backspace", Kind::Backspace}, {"delete", Kind::Delete},  {"left", Kind::Left},
    {"right", Kind::Right},         {"home", Kind::Home},      {"end", Kind::End},
    {"enter", Kind::Submit},        {"escape", Kind::Dismiss},
};

// The whole text must be digits. "12x" fails because parsing stops before the end, "-3" because it
// is negative, and an empty or too large number through the error code.
long WholeNumber(const std::string& text, const std::string& what) {
    long value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw ScriptError(what + " must be a whole number, not \"" + text + "\"");
    return value;
}

}  // namespace

// The handlers capture this, so a copy of the object would still act on the original. Session,
// touch tracker and output are held by reference and must outlive the script.
SampleScript::SampleScript(SampleSession& session, Engine::TouchTracker& touches, std::ostream& out)
    : session_(session), touches_(touches), out_(out) {
    commands_ = {
        {"frames",
         [this](const std::string& count) {
             for (long i = WholeNumber(count, "frames' count"); i > 0; --i) session_.RunFrame();
         }},
        {"tap", [this](const std::string& name) { Tap(name); }},
        {"type", [this](const std::string& text) { Type(text); }},
        {"key", [this](const std::string& name) { Key(name); }},
        {"focus",
         [](const std::string& change) {
             if (change != "lost" && change != "gained") throw ScriptError("focus takes lost or gained");
             Engine::Runtime::SendFocus(change == "gained");
         }},
        {"state", [this](const std::string&) { out_ << SampleProbe::State() << std::endl; }},
        {"quit",
         [this](const std::string&) {
             Engine::Runtime::SendQuit();
             quit_ = true;
         }},
    };
}

void SampleScript::WaitUntilInitialized() {
    for (int frame = 0; !SampleProbe::IsInitialized(); ++frame) {
        // The counter equals the frames already run, so the error comes after exactly kStartFrames
        // frames without success.
        if (frame == kStartFrames)
            throw ScriptError("the sample did not start: not initialized after " +
                              std::to_string(kStartFrames) + " frames");
        session_.RunFrame();
    }
}

void SampleScript::Tap(const std::string& name) {
    const Engine::UI::Selectable* control = SampleProbe::FindControl(name);
    const auto centre = control ? SampleProbe::CentreOf(*control) : std::nullopt;
    if (!centre) throw ScriptError("no active control named " + name);
    // Down in one frame, up in the next, like a quick finger.
    touches_.Press(0, *centre);
    touches_.Release(0);
    // Press and release are both handed over before any frame runs; these two frames then play
    // them out.
    session_.RunFrame();
    session_.RunFrame();
}

// The focus check comes first, so a failing line queues no input.
void SampleScript::Type(const std::string& text) {
    if (!SampleProbe::IsTyping()) throw ScriptError("type needs a focused text field: tap one first");
    Engine::TextInput::Push(Engine::TextInputEvent::Insert(text));
    session_.RunFrame();
}

void SampleScript::Key(const std::string& argument) {
    const std::size_t blank = argument.find(' ');
    // Without a blank, find gives npos and substr takes the whole argument. "left 3" becomes the
    // name "left" and a count of 3, while "left" alone counts once.
    const std::string name = argument.substr(0, blank);
    const long times =
        blank == std::string::npos ? 1 : WholeNumber(argument.substr(blank + 1), "key's count");
    const auto key = kKeys.find(name);
    if (key == kKeys.end())
        throw ScriptError("key takes backspace, delete, left, right, home, end, enter or escape, not \"" +
                          name + "\"");
    if (!SampleProbe::IsTyping()) throw ScriptError("key needs a focused text field: tap one first");
    // All presses are queued first and share the single frame below, so "left 3" runs one frame,
    // not three. A count of 0 still runs that frame.
    for (long i = 0; i < times; ++i) Engine::TextInput::Push(Engine::TextInputEvent::Key(key->second));
    session_.RunFrame();
}

bool SampleScript::RunLine(const std::string& line) {
    // A '#' starts a comment only at the start of a line: typed text may hold one.
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') return true;
    std::string code = line.substr(start);
    // Drops the carriage return that a file with Windows line ends leaves behind. Trailing spaces
    // stay, as they may belong to typed text.
    if (!code.empty() && code.back() == '\r') code.pop_back();
    // Only the first blank separates, so "type a  b" passes on "a  b" with both inner spaces. A
    // tab does not end the command word.
    const std::size_t blank = code.find(' ');
    const std::string name = code.substr(0, blank);
    const std::string argument = blank == std::string::npos ? "" : code.substr(blank + 1);
    const auto command = commands_.find(name);
    if (command == commands_.end()) throw ScriptError("unknown command: " + name);
    command->second(argument);
    // The flag is not reset, so another Run on the same object would stop after its first command.
    return !quit_;
}

int SampleScript::Run(std::istream& script, std::ostream& errors) {
    std::string line;
    int number = 0;
    try {
        WaitUntilInitialized();
        while (std::getline(script, line)) {
            ++number;
            if (!RunLine(line)) break;
        }
    } catch (const std::exception& error) {
        // The number is still 0 when the wait for initialisation failed, and that message gets no
        // line prefix.
        if (number > 0) errors << "line " << number << ": ";
        errors << error.what() << std::endl;
        return 1;
    }
    return 0;
}

}  // namespace Orvex::Samples::Architecture::App
