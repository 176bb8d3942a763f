#pragma once

#include <stdexcept>

namespace Gravlo::Sim {

// A script line that cannot run: unknown command, bad argument, failed tap or until.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Gravlo::Sim
