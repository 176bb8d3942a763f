#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "apps/sim/SimSession.h"

namespace Gravlo::Sim {

// Runs the simulator's command language, one command per line; blank lines and # comments are
// skipped. Every command runs frames through the real frame loop.
class ScriptRunner {
public:
    using Args = std::vector<std::string>;
    using Command = std::function<void(const Args&)>;

    ScriptRunner(SimSession& session, std::ostream& out);

    // Adds a command (or replaces one) for programs that can do more than the simulator.
    void AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

    // Runs every line; on a bad line prints "line N: <what>" to `errors` and returns 1, else 0.
    int Run(std::istream& script, std::ostream& errors);
    // One line; throws ScriptError. Returns false after `quit`.
    bool RunLine(const std::string& line);

    // The bounds of the commands' numbers (README's table of commands gives them too).
    static constexpr long long kMostFrames = 1'000'000;      // frames N
    static constexpr double kLongestWait = 3600;             // wait, hold, until's timeout: seconds
    static constexpr long long kLastFinger = 9;              // press, release
    static constexpr long long kLastStageIndex = 1'000'000;  // until stage N, replay N

    // A number of a command: the whole text, within the bounds, else the ScriptError
    // "<what> from <lowest> to <highest>, not <text>" (what: "frames takes a whole number").
    static long long Integer(const std::string& text, const std::string& what, long long lowest,
                             long long highest);
    static double Real(const std::string& text, const std::string& what, double lowest, double highest);

private:
    using Condition = std::function<bool()>;

    void Until(const Args& args);
    void Daily(const Args& args);
    void Replay(const Args& args);
    Condition ParseCondition(const Args& args, std::size_t& next) const;
    static int ParseFinger(const Args& args);

    SimSession& session_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    bool quit_ = false;
};

}  // namespace Gravlo::Sim
