#pragma once

#include <stdexcept>

namespace Gravlo::Content {

// A stage file that cannot be read or does not describe a playable stage; what() names the file
// and the field.
class StageContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Gravlo::Content
