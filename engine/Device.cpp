/*
 * Passes vibration and browser requests on to the installed back end. OpenURL first puts the text
 * through IsWebAddress, a check of its form alone, and then forwards the string unchanged.
 */
#include "engine/Device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/IDeviceBackend.h"
#include "engine/Log.h"

namespace Engine {

namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The size test must come first, since std::equal reads as many characters of text as prefix
    // holds.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

void Device::Vibrate() {
    if (backend_) backend_->Vibrate();
}

bool Device::IsWebAddress(const std::string& url) {
    constexpr std::array<std::string_view, 2> schemes = {"http://", "https://"};
    const auto scheme = std::find_if(schemes.begin(), schemes.end(), [&](std::string_view prefix) {
        return StartsWithIgnoringCase(url, prefix);
    });
    if (scheme == schemes.end()) return false;
    const std::string_view rest = std::string_view(url).substr(scheme->size());
    // A host must follow, and a well-formed address has no spaces or control characters.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    return std::all_of(rest.begin(), rest.end(), [](char ch) {
        const auto code = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up pass, so unescaped UTF-8 is accepted; as plain signed chars they
        // would compare below 0x20.
        return code > 0x20 && code != 0x7f;
    });
}

bool Device::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("Refused to open \"" + url + "\": only http:// and https:// addresses are opened");
        return false;
    }
    if (!backend_) return false;
    backend_->OpenURL(url);
    return true;
}

}  // namespace Engine
