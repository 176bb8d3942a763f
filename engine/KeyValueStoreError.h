#pragma once

#include <stdexcept>

namespace Engine {

// The key-value store could not be opened, read or written; what() names the file.
class KeyValueStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
