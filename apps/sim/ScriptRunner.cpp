/*
 * Turns lines of text into calls on a running game session. RunLine cuts a comment, splits the
 * rest into words and looks the first one up in commands_, whose handlers check their arguments
 * and throw ScriptError when these don't fit. The handlers for press, release, focus and pause run
 * no frame themselves, so a later line such as frames, wait or until has to let the game go on.
 * Run adds the line number to an error and stops there.
 */
#include "apps/sim/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

#include "apps/sim/ScriptError.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "game/probe/GameProbe.h"
#include "game/probe/StateReport.h"

namespace Gravlo::Sim {

namespace {

namespace GameProbe = Probe::GameProbe;

constexpr Engine::Vec2 kPlayAreaPoint = SimSession::kPlayAreaPoint;
constexpr double kDefaultUntilTimeout = 60;

// Words are split at whitespace with no quoting, so an argument can't hold a space.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string word; words >> word;) parts.push_back(word);
    return parts;
}

void TakesNoArguments(const ScriptRunner::Args& args) {
    if (args.size() != 1) throw ScriptError(args[0] + " takes no arguments");
}

// A whole number of at most `largest`, else the error `what`.
int ParseWhole(const std::string& text, const char* what, double largest) {
    double value = 0;
    try {
        value = ScriptRunner::ParseNumber(text, what);
    } catch (const ScriptError&) {
        // ParseNumber would word this as "bad <what>: <text>"; callers here pass the whole
        // message, so it is replaced.
        throw ScriptError(what);
    }
    // The range is tested before the cast, since converting a double beyond int is undefined. 2.5
    // is refused because its floor is 2, while 1e2 passes as 100.
    if (value > largest || value != std::floor(value)) throw ScriptError(what);
    return static_cast<int>(value);
}

}  // namespace

// The handlers capture this and the session's touches by reference, so the session must outlive
// the runner and the runner must not be copied or moved.
ScriptRunner::ScriptRunner(SimSession& session, std::ostream& out) : session_(session), out_(out) {
    auto& touches = session_.platform().touches();
    commands_ = {
        {"frames",
         [this](const Args& a) {
             if (a.size() != 2) throw ScriptError("frames takes a whole number");
             const int count =
                 ParseWhole(a[1], "frames takes a whole number", std::numeric_limits<int>::max());
             for (int i = 0; i < count; ++i) session_.RunFrame();
         }},
        {"wait",
         [this](const Args& a) {
             if (a.size() != 2) throw ScriptError("wait takes a number of seconds");
             session_.RunFor(ParseNumber(a[1], "seconds"));
         }},
        {"press", [&touches](const Args& a) { touches.Press(ParseFinger(a, 1), kPlayAreaPoint); }},
        {"release", [&touches](const Args& a) { touches.Release(ParseFinger(a, 1)); }},
        {"hold",
         [this, &touches](const Args& a) {
             if (a.size() != 2) throw ScriptError("hold takes a number of seconds");
             const double seconds = ParseNumber(a[1], "seconds");
             touches.Press(0, kPlayAreaPoint);
             session_.RunFor(seconds);
             touches.Release(0);
             // This frame lets the game run with the finger already up before the next line.
             session_.RunFrame();
         }},
        {"until", [this](const Args& a) { Until(a); }},
        {"tap",
         [this](const Args& a) {
             if (a.size() != 2) throw ScriptError("tap takes the name of a button or toggle");
             if (!session_.Tap(a[1])) throw ScriptError("no active control named " + a[1]);
         }},
        {"focus",
         [](const Args& a) {
             if (a.size() != 2 || (a[1] != "lost" && a[1] != "gained"))
                 throw ScriptError("focus takes lost or gained");
             Engine::Runtime::SendFocus(a[1] == "gained");
         }},
        {"pause",
         [](const Args& a) {
             TakesNoArguments(a);
             Engine::Runtime::SendPause(true);
         }},
        {"resume",
         [](const Args& a) {
             TakesNoArguments(a);
             Engine::Runtime::SendPause(false);
         }},
        {"quit",
         [this](const Args& a) {
             TakesNoArguments(a);
             Engine::Runtime::SendQuit();
             // RunLine reads this flag after the handler returns, so Run ends with 0 without
             // reading further lines.
             quit_ = true;
         }},
        {"state",
         [this](const Args& a) {
             TakesNoArguments(a);
             out_ << Probe::StateReport() << std::endl;
         }},
    };
}

double ScriptRunner::ParseNumber(const std::string& text, const char* what) {
    double value = 0;
    // Comparing end with the end of the text refuses trailing characters, so "5s" fails although 5
    // was read.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads "inf" and "nan" too; beyond double range it fails.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        throw ScriptError(std::string("bad ") + what + ": " + text);
    return value;
}

int ScriptRunner::ParseFinger(const Args& args, std::size_t index) {
    if (args.size() <= index) return 0;
    if (args.size() > index + 1) throw ScriptError("too many arguments");
    // Fingers are 0 to 9. The temporary message lives until the full expression ends, so
    // ParseWhole can still copy it into its error.
    return ParseWhole(args[index], ("bad finger: " + args[index]).c_str(), 9);
}

// Sets next to the first argument the condition did not use, which Until reads as the timeout:
// "until stage 3 20" leaves it at 3, where 20 stands, and "until nopopup 5" at 2.
ScriptRunner::Condition ScriptRunner::ParseCondition(const Args& args, std::size_t& next) const {
    if (args.size() < 2) throw ScriptError("until takes a condition");
    const std::string& name = args[1];
    next = 2;
    if (name == "initialized") return [] { return GameProbe::IsInitialized(); };
    if (name == "nopopup") return [] { return GameProbe::ShownPopupTypes().empty(); };
    if (name == "popup") {
        if (args.size() < 3) throw ScriptError("popup takes TYPE[|TYPE...]");
        next = 3;
        std::vector<std::string> wanted;
        std::istringstream names(args[2]);
        for (std::string type; std::getline(names, type, '|');) wanted.push_back(type);
        // The list is captured by value because the condition outlives this function.
        return [wanted] {
            for (const std::string& shown : GameProbe::ShownPopupTypes())
                if (std::find(wanted.begin(), wanted.end(), shown) != wanted.end()) return true;
            return false;
        };
    }
    if (name == "stage") {
        if (args.size() < 3) throw ScriptError("stage takes a catalogue index");
        next = 3;
        const int index =
            ParseWhole(args[2], ("bad stage index: " + args[2]).c_str(), std::numeric_limits<int>::max());
        // An empty optional equals no int, so the condition stays false until a stage exists.
        return [index] { return GameProbe::LiveStageIndex() == index; };
    }
    throw ScriptError("unknown condition: " + name);
}

void ScriptRunner::Until(const Args& args) {
    std::size_t next = 0;
    const Condition condition = ParseCondition(args, next);
    if (args.size() > next + 1) throw ScriptError("too many arguments");
    const double timeout =
        args.size() == next + 1 ? ParseNumber(args[next], "timeout") : kDefaultUntilTimeout;
    const double deadline = Engine::Time::unscaledTime() + timeout;
    // Tested before the deadline, so a condition that already holds runs no frame and one that
    // comes true on the last frame still counts; a timeout of 0 is a single test.
    while (!condition()) {
        if (Engine::Time::unscaledTime() >= deadline) {
            std::ostringstream message;
            message << "until " << args[1] << " timed out after " << timeout << " s";
            throw ScriptError(message.str());
        }
        session_.RunFrame();
    }
}

bool ScriptRunner::RunLine(const std::string& line) {
    const std::string code = line.substr(0, line.find('#'));
    const Args args = Split(code);
    if (args.empty()) return !quit_;
    const auto command = commands_.find(args[0]);
    if (command == commands_.end()) throw ScriptError("unknown command: " + args[0]);
    command->second(args);
    return !quit_;
}

int ScriptRunner::Run(std::istream& script, std::ostream& errors) {
    std::string line;
    // Blank and comment lines count too, so the number matches the script's own.
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            if (!RunLine(line)) break;
        } catch (const std::exception& error) {
            errors << "line " << number << ": " << error.what() << std::endl;
            return 1;
        }
    }
    return 0;
}

}  // namespace Gravlo::Sim
