#pragma once

#include <stdexcept>

namespace Engine {

// A cipher operation that could not be done: bad key or block sizes, or a failure inside OpenSSL.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
