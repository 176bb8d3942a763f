#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>

#include "app/SampleSession.h"

namespace Engine {
class TouchTracker;
}

namespace Orvex::Samples::Architecture::App {

// A script line that cannot run.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sample's command language, one command per line (blank lines and # comments are skipped); every
// command runs frames through the real frame loop. Before the first command the sample is run until
// the game is initialised.
//   frames N      run N frames
//   tap NAME      tap the active button or text field on a node of that name
//   type TEXT     type the rest of the line into the focused text field
//   key NAME [N]  press backspace, delete, left, right, home, end, enter or escape in it (N times)
//   focus lost|gained   application focus notification (losing it saves)
//   state         print one JSON line (SampleProbe::State)
//   quit          application quit notification (saves), then end the run
class SampleScript {
public:
    // `argument` is the rest of the line after the command word and one blank.
    using Command = std::function<void(const std::string& argument)>;

    SampleScript(SampleSession& session, Engine::TouchTracker& touches, std::ostream& out);

    // Adds a command (or replaces one) for programs that can do more.
    void AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

    // Runs every line; on a bad line prints "line N: <what>" to `errors` and returns 1, else 0.
    int Run(std::istream& script, std::ostream& errors);

private:
    void WaitUntilInitialized();
    // False after quit.
    bool RunLine(const std::string& line);
    void Tap(const std::string& name);
    void Type(const std::string& text);
    void Key(const std::string& argument);

    SampleSession& session_;
    Engine::TouchTracker& touches_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    bool quit_ = false;
};

}  // namespace Orvex::Samples::Architecture::App
