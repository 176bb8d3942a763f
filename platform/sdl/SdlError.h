#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Sdl {

// A failed SDL call: what was being done, then SDL's own message.
class SdlError : public std::runtime_error {
public:
    explicit SdlError(const std::string& what);
    // A failure SDL itself did not report: the message alone.
    struct Plain {};
    SdlError(Plain, const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Platform::Sdl
