#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Orvex::Samples::Architecture::App {

// A program's command line as a list of options, each with what to do with it. Parse prints
// "<program>: <what>" and the usage to stderr and exits 2 on a mistake (an unknown option, a missing
// value, a value its handler rejects with std::logic_error); --help and -h print the usage and exit 0.
class ProgramArguments {
public:
    ProgramArguments(std::string program, std::string usage)
        : program_(std::move(program)), usage_(std::move(usage)) {}

    ProgramArguments& Value(std::string name, std::function<void(const std::string&)> apply);
    ProgramArguments& Flag(std::string name, std::function<void()> apply);

    void Parse(int argc, char** argv) const;
    [[noreturn]] void Fail(const std::string& what) const;

private:
    struct Option {
        std::string name;
        bool takesValue;
        std::function<void(const std::string&)> apply;
    };

    std::string program_;
    std::string usage_;
    std::vector<Option> options_;
};

}  // namespace Orvex::Samples::Architecture::App
