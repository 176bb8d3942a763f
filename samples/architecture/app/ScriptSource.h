#pragma once

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace Orvex::Samples::Architecture::App {

// Where a program's script comes from: the file named on its command line, or standard input when
// none is named.
class ScriptSource {
public:
    // Fails with std::runtime_error "cannot open script FILE".
    explicit ScriptSource(const std::string& file) {
        if (file.empty()) return;
        file_.open(file);
        if (!file_) throw std::runtime_error("cannot open script " + file);
    }

    std::istream& lines() { return file_.is_open() ? file_ : std::cin; }

private:
    std::ifstream file_;
};

}  // namespace Orvex::Samples::Architecture::App
