#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "apps/sim/SimSession.h"
#include "game/daily/CivilDate.h"

namespace Gravlo::Sim {

// A walk over a program's arguments. Every mistake prints "<program>: <what>" and the program's usage
// to stderr and exits 2; --help and -h print the usage to stdout and exit 0. It also reads the launch
// options both programs share (--content, --data-dir, --device-model, --ads).
class CommandLine {
public:
    CommandLine(std::string program, std::string usage, int argc, char** argv);

    // Moves to the next option; false once they are all read.
    bool Next();
    std::string_view option() const { return option_; }

    // The text after the current option.
    std::string Value();
    // That text as a whole number or a finite real within the bounds, else the mistake
    // "<option> takes <what> from <lowest> to <highest>, not <text>".
    long long Integer(std::string_view what, long long lowest, long long highest);
    double Real(std::string_view what, double lowest, double highest);
    // That text as a calendar date, else "<option> takes a date YYYY-MM-DD, not <text>".
    Daily::CivilDate Date();
    // That text through `convert`; a std::logic_error from it (std::stoi and the like) is a bad value.
    template <class Convert>
    auto Value(Convert convert) {
        const std::string text = Value();
        try {
            return convert(text);
        } catch (const std::logic_error&) {
            Fail("bad value for " + std::string(option_));
        }
    }

    // Reads the current option into `launch` when it is a shared one; false otherwise.
    bool ReadLaunchOption(LaunchOptions& launch);

    [[noreturn]] void Fail(const std::string& what) const;
    [[noreturn]] void FailUnknown() const { Fail("unknown option " + std::string(option_)); }

private:
    std::string program_;
    std::string usage_;
    int argc_;
    char** argv_;
    int index_ = 0;
    std::string option_;
};

}  // namespace Gravlo::Sim
