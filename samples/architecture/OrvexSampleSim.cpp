// orvex-sample-sim: the Orvex sample headless, driven by a script of commands.
#include <cstdio>
#include <iostream>
#include <string>

#include "app/ProgramArguments.h"
#include "app/SampleScript.h"
#include "app/SampleSession.h"
#include "app/ScriptSource.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using namespace Orvex::Samples::Architecture::App;

// The help of orvex-sample sends its readers here for the script commands, so this list serves
// both programs.
constexpr const char* kUsage = R"(usage: orvex-sample-sim [options]
Runs the Orvex sample headless, driven by a script of commands (from --script FILE, else standard input).

options:
  --data-dir DIR       folder of the save database save.db (default: ~/.local/share/orvex-sample)
  --device-model NAME  device model name (part of the save's key)
  --dt SECONDS         frame length (default 1/60)
  --script FILE        commands to run (default: standard input)

commands (one per line; blank lines and lines starting with # are skipped; the sample is run until
it is initialised before the first one):
  frames N              run N frames
  tap NAME              tap the active button or text field on a node of that name
                        (TextField, ButtonSave; ButtonOk on the popup a save shows)
  type TEXT             type the rest of the line into the focused text field
  key NAME [N]          backspace, delete, left, right, home, end, enter or escape in the focused field
                        (N times, default once)
  focus lost|gained     application focus notification (losing it saves)
  state                 print one JSON line: frame, game state, loading screen, the stored text, the
                        screen's label, the field (text, caret, focused), the status line and
                        whether the saved popup is up
  quit                  application quit notification (saves), then end the run
A bad line prints "line N: <what>" to stderr and exits 1.
)";

}  // namespace

// Parses the options, then runs the whole script in one call and returns its result as the exit
// status. State lines go to standard output and script errors to standard error, so a caller can
// read the JSON without filtering.
int main(int argc, char** argv) {
    SampleOptions options;
    std::string scriptFile;
    ProgramArguments arguments("orvex-sample-sim", kUsage);
    arguments.Value("--data-dir", [&](const std::string& dir) { options.dataDir = dir; })
        .Value("--device-model", [&](const std::string& model) { options.deviceModel = model; })
        .Value("--dt",
               [&](const std::string& seconds) {
                   options.dt = std::stof(seconds);
                   // Written as a negation so that NaN is refused too: every ordered comparison
                   // with NaN is false, so dt <= 0 would let it through. Zero and negative lengths
                   // fail the same test. The exception is the type std::stof itself throws for a
                   // number outside float's range.
                   if (!(options.dt > 0)) throw std::out_of_range("dt");
               })
        .Value("--script", [&](const std::string& file) { scriptFile = file; })
        .Parse(argc, argv);

    try {
        // An empty name, left when --script is absent, selects standard input.
        ScriptSource source(scriptFile);
        // Installed before the session is created, so the sample starts with the headless platform
        // already in place.
        Platform::Headless::HeadlessPlatform& platform = Platform::Headless::HeadlessPlatform::Install();
        SampleSession session(options);
        // The script taps through the platform's own touch tracker, so its taps take the path that
        // the engine reads touches from.
        SampleScript script(session, platform.touches().tracker(), std::cout);
        return script.Run(source.lines(), std::cerr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvex-sample-sim: %s\n", error.what());
        return 1;
    }
}
