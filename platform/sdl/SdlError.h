#pragma once

#include <stdexcept>
#include <string>

namespace Platform::Sdl {

// A failed SDL call: what was being done, then SDL's own message.
class SdlError : public std::runtime_error {
public:
    explicit SdlError(const std::string& what);
};

}  // namespace Platform::Sdl
