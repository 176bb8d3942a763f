/*
 * Walks the command line once, left to right, and runs the handler of each option as it is met.
 * Options are registered through Value and Flag, which return the object so that calls chain, and
 * this must happen before Parse. Mistakes all end in Fail, which does not return.
 */
#include "app/ProgramArguments.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace Orvex::Samples::Architecture::App {

ProgramArguments& ProgramArguments::Value(std::string name, std::function<void(const std::string&)> apply) {
    options_.push_back({std::move(name), true, std::move(apply)});
    return *this;
}

ProgramArguments& ProgramArguments::Flag(std::string name, std::function<void()> apply) {
    // Wrapped in a handler that ignores its argument, so Parse can call flags and value options
    // alike.
    options_.push_back({std::move(name), false, [apply = std::move(apply)](const std::string&) { apply(); }});
    return *this;
}

void ProgramArguments::Parse(int argc, char** argv) const {
    for (int i = 1; i < argc; ++i) {
        const std::string_view given = argv[i];
        if (given == "--help" || given == "-h") {
            std::fputs(usage_.c_str(), stdout);
            std::exit(0);
        }
        const auto option = std::find_if(options_.begin(), options_.end(),
                                         [&](const Option& known) { return known.name == given; });
        if (option == options_.end()) Fail("unknown option " + std::string(given));
        if (option->takesValue && i + 1 >= argc) Fail(option->name + " needs a value");
        // Advancing i consumes the value, so the loop does not read it as an option; even "--help"
        // is taken literally here.
        const std::string value = option->takesValue ? argv[++i] : "";
        // std::stoi and its relatives throw std::invalid_argument or std::out_of_range, both kinds
        // of std::logic_error. Other exceptions pass through to the caller.
        try {
            option->apply(value);
        } catch (const std::logic_error&) {
            Fail("bad value for " + option->name + ": " + value);
        }
    }
}

void ProgramArguments::Fail(const std::string& what) const {
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), what.c_str());
    std::fputs(usage_.c_str(), stderr);
    std::exit(2);
}

}  // namespace Orvex::Samples::Architecture::App
