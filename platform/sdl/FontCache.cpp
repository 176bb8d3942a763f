/*
 * Opens the font on the first request for each pixel size and returns the stored handle
 * afterwards; the cache keeps ownership.
 */
#include "platform/sdl/FontCache.h"

#include <string>

#include "engine/Log.h"

namespace Platform::Sdl {

TTF_Font* FontCache::At(int pixelSize) {
    if (failed_) return nullptr;
    if (const auto found = fonts_.find(pixelSize); found != fonts_.end()) return found->second.get();
    TTF_Font* font = TTF_OpenFont(file_.string().c_str(), pixelSize);
    if (!font) {
        // One failure is final for every size, so later calls neither retry nor log.
        failed_ = true;
        Engine::Log::Error("Font not found: " + file_.string() + " (" + TTF_GetError() +
                           "); text is not drawn");
        return nullptr;
    }
    fonts_.emplace(pixelSize, font);
    return font;
}

}  // namespace Platform::Sdl
