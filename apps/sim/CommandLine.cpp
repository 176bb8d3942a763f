/*
 * Steps through argv with one cursor, index_, which Next and Value both move. A caller loops on
 * Next, looks at option(), and takes the option's text with Value or a typed reader before calling
 * Next again; a value left unread would come back as the next option. The typed readers all start
 * from Value and turn text they cannot accept into a call to Fail, which ends the process, so
 * callers get usable values and have no error to handle.
 */
#include "apps/sim/CommandLine.h"

#include <cstdio>
#include <cstdlib>

#include "apps/sim/BoundedNumber.h"
#include "engine/Log.h"

namespace Gravlo::Sim {

CommandLine::CommandLine(std::string program, std::string usage, int argc, char** argv)
    : program_(std::move(program)), usage_(std::move(usage)), argc_(argc), argv_(argv) {}

bool CommandLine::Next() {
    // The increment comes before the test, so the first call moves from 0 to 1 and skips the
    // program name in argv[0].
    if (++index_ >= argc_) return false;
    option_ = argv_[index_];
    if (option_ == "--help" || option_ == "-h") {
        std::fputs(usage_.c_str(), stdout);
        std::exit(0);
    }
    return true;
}

std::string CommandLine::Value() {
    // The next argument is taken whatever it looks like, so "-5" can be given as a number.
    if (index_ + 1 >= argc_) Fail(option_ + " needs a value");
    return argv_[++index_];
}

long long CommandLine::Integer(std::string_view what, long long lowest, long long highest) {
    const std::string text = Value();
    try {
        return ParseInteger(text, option_ + " takes " + std::string(what), lowest, highest);
    } catch (const NumberError& error) {
        // Fail does not return, which is why nothing follows the catch.
        Fail(error.what());
    }
}

double CommandLine::Real(std::string_view what, double lowest, double highest) {
    const std::string text = Value();
    try {
        return ParseReal(text, option_ + " takes " + std::string(what), lowest, highest);
    } catch (const NumberError& error) {
        Fail(error.what());
    }
}

Daily::CivilDate CommandLine::Date() {
    const std::string text = Value();
    if (const auto date = Daily::CivilDate::Parse(text)) return *date;
    Fail(option_ + " takes a date YYYY-MM-DD from " + std::to_string(Daily::CivilDate::kFirstYear) + " to " +
         std::to_string(Daily::CivilDate::kLastYear) + ", not " + text);
}

bool CommandLine::ReadLaunchOption(LaunchOptions& launch) {
    if (option_ == "--content")
        launch.content = Value();
    else if (option_ == "--data-dir")
        launch.dataDir = Value();
    else if (option_ == "--device-model")
        launch.deviceModel = Value();
    else if (option_ == "--ads") {
        const std::string mode = Value();
        const auto network = Sdk::RewardedVideoNetwork::FromName(mode);
        if (!network) Fail("unknown --ads mode " + mode);
        launch.adNetwork = *network;
    } else {
        // No argument has been consumed here, so the caller can still match the option against its
        // own.
        return false;
    }
    return true;
}

void CommandLine::Fail(const std::string& what) const {
    // The mistake may quote an argument, which comes from outside.
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), Engine::Log::Escape(what).c_str());
    std::fputs(usage_.c_str(), stderr);
    std::exit(2);
}

}  // namespace Gravlo::Sim
