#pragma once

#include <stdexcept>
#include <string>
#include <utility>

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

// A step of bringing a scene up failed. The message names what failed and in which phase, then the
// cause: "Counter::CounterInteractor failed while initialising: <cause>".
class StartupError : public std::runtime_error {
public:
    StartupError(std::string type, std::string phase, const std::string& cause)
        : std::runtime_error(type + " failed while " + phase + ": " + cause),
          type_(std::move(type)),
          phase_(std::move(phase)) {}

    const std::string& type() const { return type_; }
    const std::string& phase() const { return phase_; }

private:
    std::string type_;
    std::string phase_;
};

// The message of the exception being handled; call it only inside a catch block.
inline std::string CurrentErrorMessage() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an error that is not a std::exception";
    }
}

}  // namespace Orvex
