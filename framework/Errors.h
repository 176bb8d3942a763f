#pragma once

#include <stdexcept>
#include <string>

namespace Orvex {

// The framework's error kinds; what() is the message, exactly as the callers expect it.
class KeyNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace Orvex
