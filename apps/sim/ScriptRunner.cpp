/*
 * Turns lines of text into actions on a running headless game. The constructor fills a table from
 * command word to handler; RunLine strips the comment, splits the rest into words and calls the
 * handler, which checks its arguments before it acts on the session, its touches or the engine's
 * runtime. A refusal comes out as a ScriptError, and Run turns the first exception into one
 * reported line and the result 1. The handlers keep references to this runner and to the session's
 * touches, so both must stay in place while commands can still run.
 */
#include "apps/sim/ScriptRunner.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

#include "apps/sim/BoundedNumber.h"
#include "apps/sim/ScriptError.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "framework/Game.h"
#include "game/architecture/SceneManagerGravlo.h"
#include "game/daily/DailyStageOffer.h"
#include "game/gameplay/BallObject.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/InputInteractor.h"
#include "game/gameplay/SceneController.h"
#include "game/gameplay/StageInteractor.h"
#include "game/probe/GameProbe.h"
#include "game/probe/StateReport.h"

namespace Gravlo::Sim {

namespace {

namespace GameProbe = Probe::GameProbe;

constexpr Engine::Vec2 kPlayAreaPoint = SimSession::kPlayAreaPoint;
// Counted on the unscaled clock that the loop's own frames move, so it bounds the frames run and
// not the time a user waits.
constexpr double kDefaultUntilTimeout = 60;

// Any run of whitespace separates words and there is no quoting, so an argument cannot hold a
// space: `tap Big Button` has three words and tap refuses it. A blank line gives an empty list.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string word; words >> word;) parts.push_back(word);
    return parts;
}

// The command's own word is args[0], so a bare command has size 1.
void TakesNoArguments(const ScriptRunner::Args& args) {
    if (args.size() != 1) throw ScriptError(args[0] + " takes no arguments");
}

// The seconds a wait or a hold takes.
double Seconds(const ScriptRunner::Args& args) {
    // Zero passes, but `wait 0` still runs a frame, since RunFor runs at least one.
    if (args.size() != 2) throw ScriptError(args[0] + " takes a number of seconds");
    return ScriptRunner::Real(args[1], args[0] + " takes seconds", 0, ScriptRunner::kLongestWait);
}

}  // namespace

ScriptRunner::ScriptRunner(SimSession& session, std::ostream& out) : session_(session), out_(out) {
    auto& touches = session_.platform().touches();
    // press and release only change the touch and run no frame, so a script has to follow them
    // with a command that does.
    commands_ = {
        {"frames",
         [this](const Args& a) {
             if (a.size() != 2) throw ScriptError("frames takes a whole number");
             // Parsed before the loop, so a bad count is refused with no frame run.
             const long long count = Integer(a[1], "frames takes a whole number", 0, kMostFrames);
             for (long long i = 0; i < count; ++i) session_.RunFrame();
         }},
        {"wait", [this](const Args& a) { session_.RunFor(Seconds(a)); }},
        {"press", [&touches](const Args& a) { touches.Press(ParseFinger(a), kPlayAreaPoint); }},
        {"release", [&touches](const Args& a) { touches.Release(ParseFinger(a)); }},
        {"hold",
         [this, &touches](const Args& a) {
             // Read before the press, so a bad number throws without leaving the finger down.
             const double seconds = Seconds(a);
             touches.Press(0, kPlayAreaPoint);
             session_.RunFor(seconds);
             touches.Release(0);
             // One more frame with the finger up, so the next command starts after the game has
             // had a frame to see the lift.
             session_.RunFrame();
         }},
        {"until", [this](const Args& a) { Until(a); }},
        {"replay", [this](const Args& a) { Replay(a); }},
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
             // Stays set: from here on RunLine returns false, even for a blank line, and Run stops
             // without an error.
             quit_ = true;
         }},
        {"daily", [this](const Args& a) { Daily(a); }},
        {"state",
         [this](const Args& a) {
             TakesNoArguments(a);
             // endl flushes, so a program reading this output gets the report before the next
             // command runs.
             out_ << Probe::StateReport() << std::endl;
         }},
    };
}

// Turns the parser's NumberError into a ScriptError with the same text, so a bad number and a bad
// command reach the caller as one type.
long long ScriptRunner::Integer(const std::string& text, const std::string& what, long long lowest,
                                long long highest) {
    try {
        return ParseInteger(text, what, lowest, highest);
    } catch (const NumberError& error) {
        throw ScriptError(error.what());
    }
}

double ScriptRunner::Real(const std::string& text, const std::string& what, double lowest, double highest) {
    try {
        return ParseReal(text, what, lowest, highest);
    } catch (const NumberError& error) {
        throw ScriptError(error.what());
    }
}

// Without an argument the finger is 0, the one hold and tap use, so `press` and `press 0` are the
// same.
int ScriptRunner::ParseFinger(const Args& args) {
    if (args.size() == 1) return 0;
    if (args.size() > 2) throw ScriptError("too many arguments");
    return static_cast<int>(Integer(args[1], args[0] + " takes a finger", 0, kLastFinger));
}

// Sets `next` to the first word after the condition, which is how Until tells a timeout from the
// condition's own argument: `until nopopup 5` leaves 2, `until stage 4 5` leaves 3. The condition
// returned owns copies of what it compares with, as it is called again before each frame.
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
        // `Win|Lose` becomes two types, and either one being shown meets the condition.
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
        const auto index =
            static_cast<int>(Integer(args[2], "until stage takes a catalogue index", 1, kLastStageIndex));
        return [index] { return GameProbe::LiveStageIndex() == index; };
    }
    throw ScriptError("unknown condition: " + name);
}

// As the chapter map will: a won stage played again, in place of what is being played.
void ScriptRunner::Replay(const Args& args) {
    if (args.size() != 2) throw ScriptError("replay takes a catalogue index");
    const auto index =
        static_cast<int>(Integer(args[1], "replay takes a catalogue index", 1, kLastStageIndex));
    // This check stays ahead of the others: the manager and its controller are used below without
    // a null test.
    if (!GameProbe::IsInitialized())
        throw ScriptError("replay " + args[1] + ": the game is not initialized yet");
    if (!GameProbe::ShownPopupTypes().empty())
        throw ScriptError("replay " + args[1] + ": a popup is shown (" +
                          GameProbe::ShownPopupTypes().front() + ")");
    auto* manager = Orvex::Architecture::Game::GetSceneManager<Architecture::SceneManagerGravlo>();
    Gameplay::SceneController& controller = *manager->sceneController;
    // An empty refusal means the controller allows the replay; otherwise its reason goes into the
    // error as it stands.
    if (const std::string refusal = controller.ReplayRefusal(index); !refusal.empty())
        throw ScriptError("replay " + args[1] + ": " + refusal);
    controller.ReplayStage(index);
    // The stage it replaces is gone at the end of this frame.
    session_.RunFrame();
}

// Refuses in the same order as Replay, then starts the stage on offer; nothing has changed in the
// game when it throws one of these errors.
void ScriptRunner::Daily(const Args& args) {
    TakesNoArguments(args);
    if (!GameProbe::IsInitialized()) throw ScriptError("daily: the game is not initialized yet");
    if (!GameProbe::ShownPopupTypes().empty())
        throw ScriptError("daily: a popup is shown (" + GameProbe::ShownPopupTypes().front() + ")");
    auto* manager = Orvex::Architecture::Game::GetSceneManager<Architecture::SceneManagerGravlo>();
    // Not while a round's end waits for its popup, as for a replay.
    const auto* input =
        Orvex::Architecture::Game::GetInteractor<Gameplay::InputInteractor>()->inputController();
    // Without an input controller there is no round's end to wait for, so a null one does not
    // refuse.
    if (input && input->isBlocked()) throw ScriptError("daily: the round's end waits for its popup");
    if (!Daily::DailyStageOffer::Current())
        throw ScriptError("daily: this run offers no daily stage (gravlo-sim --daily or --today)");
    manager->sceneController->StartDailyStage();
    // The stage it replaces is gone at the end of this frame.
    session_.RunFrame();
}

void ScriptRunner::Until(const Args& args) {
    std::size_t next = 0;
    const Condition condition = ParseCondition(args, next);
    // One word at most may follow the condition: `until stage 4 10` has four words and next 3, so
    // 10 is the timeout; `until stage 4` gets the default.
    if (args.size() > next + 1) throw ScriptError("too many arguments");
    const double timeout = args.size() == next + 1
                               ? Real(args[next], "until takes a timeout in seconds", 0, kLongestWait)
                               : kDefaultUntilTimeout;
    // Unscaled, so a game paused at time scale 0 still reaches the deadline.
    const double deadline = Engine::Time::unscaledTime() + timeout;
    // Tested before the first frame: a condition that already holds runs none, and a timeout of 0
    // tests once and then fails.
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
    // The comment starts at the first # wherever it stands, even inside a word; with none, find
    // gives npos and substr keeps the whole line.
    const std::string code = line.substr(0, line.find('#'));
    const Args args = Split(code);
    if (args.empty()) return !quit_;
    const auto command = commands_.find(args[0]);
    if (command == commands_.end()) throw ScriptError("unknown command: " + args[0]);
    command->second(args);
    return !quit_;
}

// Blank and comment lines count too, so the number reported is the line's place in the script,
// from 1. Catching std::exception also reports what the engine throws during a frame, not just
// ScriptError.
int ScriptRunner::Run(std::istream& script, std::ostream& errors) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            if (!RunLine(line)) break;
        } catch (const std::exception& error) {
            // The message may quote the line, which comes from outside.
            errors << "line " << number << ": " << Engine::Log::Escape(error.what()) << std::endl;
            return 1;
        }
    }
    return 0;
}

}  // namespace Gravlo::Sim
