#include "apps/sim/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

#include "apps/sim/GameProbe.h"
#include "apps/sim/ScriptError.h"
#include "apps/sim/StateReport.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace Gravlo::Sim {

namespace {

constexpr Engine::Vec2 kPlayAreaPoint = SimSession::kPlayAreaPoint;
constexpr double kDefaultUntilTimeout = 60;

std::vector<std::string> Split(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string word; words >> word;) parts.push_back(word);
    return parts;
}

}  // namespace

ScriptRunner::ScriptRunner(SimSession& session, std::ostream& out) : session_(session), out_(out) {
    auto& touches = session_.platform().touches();
    commands_ = {
        {"frames",
         [this](const Args& a) {
             const double count = a.size() == 2 ? ParseNumber(a[1], "frame count") : -1;
             if (count < 0 || count != static_cast<long>(count))
                 throw ScriptError("frames takes a whole number");
             for (long i = 0; i < static_cast<long>(count); ++i) session_.RunFrame();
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
        {"pause", [](const Args&) { Engine::Runtime::SendPause(true); }},
        {"resume", [](const Args&) { Engine::Runtime::SendPause(false); }},
        {"quit",
         [this](const Args&) {
             Engine::Runtime::SendQuit();
             quit_ = true;
         }},
        {"state", [this](const Args&) { out_ << StateReport() << std::endl; }},
    };
}

double ScriptRunner::ParseNumber(const std::string& text, const char* what) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw ScriptError(std::string("bad ") + what + ": " + text);
    return value;
}

int ScriptRunner::ParseFinger(const Args& args, std::size_t index) {
    if (args.size() <= index) return 0;
    if (args.size() > index + 1) throw ScriptError("too many arguments");
    const double finger = ParseNumber(args[index], "finger");
    if (finger != static_cast<int>(finger) || finger > 9) throw ScriptError("bad finger: " + args[index]);
    return static_cast<int>(finger);
}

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
        return [wanted] {
            for (const std::string& shown : GameProbe::ShownPopupTypes())
                if (std::find(wanted.begin(), wanted.end(), shown) != wanted.end()) return true;
            return false;
        };
    }
    if (name == "stage") {
        if (args.size() < 3) throw ScriptError("stage takes a catalogue index");
        next = 3;
        const double index = ParseNumber(args[2], "stage index");
        return [index] { return GameProbe::LiveStageIndex() == static_cast<int>(index); };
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
