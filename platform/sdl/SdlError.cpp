/*
 * Copies SDL's current error text on construction, so later SDL calls cannot change the message.
 */
#include "platform/sdl/SdlError.h"

#include <SDL.h>

namespace Platform::Sdl {

SdlError::SdlError(const std::string& what) : std::runtime_error(what + ": " + SDL_GetError()) {}

}  // namespace Platform::Sdl
